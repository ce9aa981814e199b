// nestbound-tool's commands, run in-process on real files: records through every form and back to
// the same bytes, checks, and errors that name the file and leave no output behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "SampleRecords.h"
#include "Tool.h"
#include "ToolRun.h"
#include "ToolTestFolder.h"
#include "board/LevelText.h"
#include "persistence/RecordCodec.h"
#include "platform/core/Random.h"

namespace nb {
namespace {

// Calls the tool's commands through Tool and compares the exit code, both output texts and the
// files on disk with what is expected. Inputs are sample, random, blank or deliberately broken
// records, written by the record codec or as text into the fixture's folder. The round-trip tests
// feed one command's output into the next and compare bytes at the end. The failure tests list the
// folder before and after a command, so a stray output file shows up. This helper turns record
// bytes into the string form that the folder reads and writes.
std::string AsText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The test framework builds a new fixture object for every test, so each one starts with its own
// folder and no files from another test.
class ToolCommandsTest : public ::testing::Test {
protected:
    // Gives back the path of the written file, ready to be used as a command's argument.
    std::string WriteLevel(std::string_view name, const LevelData& level) const {
        return folder.Write(name, AsText(WriteLevelData(level)));
    }
    std::string WritePlayer(std::string_view name, const PlayerData& player) const {
        return folder.Write(name, AsText(WritePlayerData(player)));
    }

    ToolTestFolder folder;
};

TEST_F(ToolCommandsTest, HelpListsEveryCommand) {
    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.code, ExitOk);
    EXPECT_EQ(help.err, "");
    // This loop holds the help to the command table. The next one spells the names out, so a
    // command that disappears from the table itself is noticed too.
    for (const Subcommand& command : Subcommands()) {
        EXPECT_NE(help.out.find("  " + std::string(command.name) + " " + std::string(command.arguments)),
                  std::string::npos)
            << command.name << "\n"
            << help.out;
    }
    for (const std::string_view name : {"dump", "write", "compile", "decompile", "random", "check"}) {
        EXPECT_NE(help.out.find(std::string("\n  ") + std::string(name) + " "), std::string::npos) << name;
    }

    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case wrong[] = {
        {{}, "usage: nestbound-tool COMMAND"},
        {{"frobnicate"}, "nestbound-tool: unknown command 'frobnicate'"},
        {{"dump"}, "nestbound-tool: usage: nestbound-tool dump FILE.dat"},
        {{"dump", "a.dat", "b.dat"}, "nestbound-tool: usage: nestbound-tool dump FILE.dat"},
        {{"write", "a.json"}, "nestbound-tool: usage: nestbound-tool write IN.json OUT.dat"},
        {{"random", "--seed", "x", "a.dat"}, "random: --seed: expected a whole number"},
        {{"random", "--seed", "5"}, "random: no output file"},
        {{"random", "a.dat", "b.dat"}, "random: unexpected argument 'b.dat'"},
        {{"check", "--bogus", "a.dat"}, "check: unknown option '--bogus'"},
    };
    for (const Case& c : wrong) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.code, ExitUsage) << c.err;
        // Only the start of the message is compared, so the usage text may go on after it.
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

TEST_F(ToolCommandsTest, DumpAndWriteGiveBackTheSameBytes) {
    // The fixed seed gives the same random level in each run, so a failure can be repeated.
    Random random(3);
    const Bytes cases[] = {
        WriteLevelData(LevelData()),        WriteLevelData(SampleLevel()), WriteLevelData(LevelData(true, random)),
        WriteLevelData(LevelData::Empty()), WritePlayerData(PlayerData{}), WritePlayerData(SamplePlayer()),
        WritePlayerData(SamplePlayer(true))};
    int index = 0;
    for (const Bytes& bytes : cases) {
        // Each case gets file names of its own, record0 to record6, so a copy left by an earlier
        // case cannot stand in for a missing one.
        const std::string name = "record" + std::to_string(index++);
        const std::string original = folder.Write(name + ".dat", AsText(bytes));
        const ToolRun dump = Tool({"dump", original});
        ASSERT_EQ(dump.code, ExitOk) << dump.err;
        EXPECT_EQ(dump.err, "");
        EXPECT_TRUE(dump.out.starts_with("{\n  \"class\": ")) << dump.out;
        const std::string json = folder.Write(name + ".json", dump.out);
        const std::string copy = folder.Path(name + "-copy.dat");
        const ToolRun write = Tool({"write", json, copy});
        ASSERT_EQ(write.code, ExitOk) << write.err;
        EXPECT_EQ(write.out + write.err, "");
        // The copy is compared with the original record, which shows that the JSON form loses
        // nothing. The second dump then shows that the text is stable as well.
        EXPECT_EQ(folder.Read(name + "-copy.dat"), AsText(bytes)) << name << "\n" << dump.out;
        EXPECT_EQ(Tool({"dump", copy}).out, dump.out);
    }
}

// Each case takes a valid dump and cuts out one member, so the missing member is the only thing
// wrong with the file.
TEST_F(ToolCommandsTest, WriteNamesAMissingMemberAndWritesNothing) {
    struct Case {
        std::string dumped;
        std::string removed;  // the text of the member's line, as dump prints it
        std::string message;
    };
    const std::string level = Tool({"dump", WriteLevel("level.dat", SampleLevel())}).out;
    const std::string player = Tool({"dump", WritePlayer("save.dat", SamplePlayer())}).out;
    const Case cases[] = {
        {level, "  \"camNudgeZ\": 80,\n", "missing member 'camNudgeZ'"},
        {level, "  \"author\": null,\n", "missing member 'author'"},
        {level, "\"x\": 6, ", "eggData[1]: missing member 'x'"},
        {player, "  \"flipX\": true\n", "missing member 'flipX'"},
    };
    for (const Case& c : cases) {
        std::string edited = c.dumped;
        // Only the first match is cut. For the "x" case that has to be the one in egg 1, because
        // the expected message names eggData[1].
        const size_t at = edited.find(c.removed);
        ASSERT_NE(at, std::string::npos) << c.removed;
        edited.erase(at, c.removed.size());
        // Only the flipX case ends this way, since the other members are followed by a comma. Left
        // alone, the comma before flipX would make the JSON invalid, and the test would get a
        // parse error instead of the missing member.
        if (c.removed.ends_with("true\n"))
            edited.replace(edited.rfind("],\n"), 3, "]\n");  // the last member loses its comma
        const std::string json = folder.Write("edited.json", edited);
        // Listed after edited.json is written, so a difference can only come from the command.
        const std::vector<std::string> before = folder.Names();
        const ToolRun run = Tool({"write", json, folder.Path("out.dat")});
        EXPECT_EQ(run.code, ExitFailed);
        EXPECT_EQ(run.err, json + ": " + c.message + "\n");
        EXPECT_EQ(folder.Names(), before);
    }
}

TEST_F(ToolCommandsTest, CompileAndDecompileGiveBackTheSameBytes) {
    std::vector<std::string> texts;
    for (const char* name : {"L001", "L002", "L003"})
        texts.push_back(ToolTestFolder::ReadFile(NB_SOURCE_DIR "/levels/" + std::string(name) + ".txt"));
    Random random(11);
    texts.push_back(WriteLevelText(SampleLevel()));
    texts.push_back(WriteLevelText(LevelData(true, random)));
    texts.push_back(WriteLevelText(LevelData::Empty()));
    // A source with nothing but a comment is valid: members that the text does not set keep their
    // defaults.
    texts.push_back("# the shortest level: the blank one\n");
    for (const std::string& text : texts) {
        const std::string source = folder.Write("level.txt", text);
        const std::string compiled = folder.Path("level.dat");
        const ToolRun compile = Tool({"compile", source, compiled});
        ASSERT_EQ(compile.code, ExitOk) << compile.err << text;
        EXPECT_EQ(compile.out + compile.err, "");
        const std::string bytes = folder.Read("level.dat");
        Result<LevelData> read = ReadLevelData(Bytes(bytes.begin(), bytes.end()));
        ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
        // The level read back from the tool's file must equal the one the text reader gives
        // in-process, so a compile that is wrong in a repeatable way is caught, which the round
        // trip below could miss.
        EXPECT_EQ(read.Value(), ReadLevelText(text).Value());

        const ToolRun decompile = Tool({"decompile", compiled});
        ASSERT_EQ(decompile.code, ExitOk) << decompile.err;
        const std::string again = folder.Write("again.txt", decompile.out);
        ASSERT_EQ(Tool({"compile", again, folder.Path("again.dat")}).code, ExitOk);
        EXPECT_EQ(folder.Read("again.dat"), folder.Read("level.dat")) << text;
    }
}

TEST_F(ToolCommandsTest, CheckPrintsOneLinePerProblem) {
    LevelData good;
    // One active egg is all a default level lacks to pass the check.
    good.eggData[0].active = true;
    LevelData bad = good;
    // This overwrites the default level's only Start tile, which is why the check then reports
    // that there is none.
    bad.tileData.At(0, 0) = 3;
    bad.itemData[1].itemID = 7;
    const std::string goodFile = WriteLevel("good.dat", good);
    const std::string badFile = WriteLevel("bad.dat", bad);
    // One bad line gives two problems: x=12 is beyond the last column, 9, and as no other egg is
    // active the level has no egg on the board.
    const std::string badSource = folder.Write("bad.txt", "egg 0: x=12 y=1\n");

    const ToolRun clean = Tool({"check", goodFile});
    EXPECT_EQ(clean.code, ExitOk);
    EXPECT_EQ(clean.out + clean.err, "");

    const ToolRun run = Tool({"check", goodFile, badFile, badSource});
    EXPECT_EQ(run.code, ExitFailed);
    EXPECT_EQ(run.out, "");
    // Problems come in the order of the arguments, two for bad.dat and two for bad.txt, and the
    // good file adds no line.
    EXPECT_EQ(run.err, badFile + ": no Start tile (brush 1): the bird would start at (4, 4)\n" + badFile +
                           ": item 1 has itemID 7, which is not a known item template (0 to 2)\n" + badSource +
                           ": egg 0 is active but at (12, 1), off the 10 x 10 board\n" + badSource +
                           ": no active egg among eggs 0 to 3 on the board: the level cannot be won\n");

    // A folder stands for its level files and sources, as the game would list them.
    const ToolRun all = Tool({"check", folder.Path("")});
    EXPECT_EQ(all.code, ExitFailed);
    EXPECT_TRUE(all.err.starts_with(badFile + ": no Start tile")) << all.err;
    // Two problems from bad.dat, two from bad.txt and none from good.dat make four lines.
    EXPECT_EQ(std::count(all.err.begin(), all.err.end(), '\n'), 4);

    // The shipped levels pass. The four whose seeds come from an item alone (the grass holds none
    // by design) are told about, and that is all.
    const ToolRun shipped = Tool({"check", NB_SOURCE_DIR "/levels"});
    // Warnings are printed to the error stream but do not change the exit code.
    EXPECT_EQ(shipped.code, ExitOk) << shipped.err;
    std::istringstream lines(shipped.err);
    std::set<std::string> warned;
    // Every line must be a warning about an item, so a problem of another kind fails here. The set
    // keeps each file name once, however many warnings the file has.
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(": warning: item ");
        ASSERT_NE(at, std::string::npos) << line;
        warned.insert(std::filesystem::path(line.substr(0, at)).filename().string());
    }
    EXPECT_EQ(warned, (std::set<std::string>{"L045.txt", "L046.txt", "L048.txt", "L049.txt"}));
}

TEST_F(ToolCommandsTest, EveryErrorNamesTheFileAndTheReason) {
    const std::string level = WriteLevel("level.dat", SampleLevel());
    const std::string save = WritePlayer("save.dat", PlayerData{});
    const std::string garbage = folder.Write("garbage.dat", "this is not a record");
    // The misspelled key stands on the second line, and the expected message has to give that line
    // number.
    const std::string badText = folder.Write("bad.txt", "levelName: fine\nautor: typo\n");
    // The object is never closed, so the parser fails before any member is looked at.
    const std::string badJson = folder.Write("bad.json", "{\"class\": \"LevelData\",");
    const std::string json = folder.Write("level.json", Tool({"dump", level}).out);
    const std::string missing = folder.Path("missing.dat");
    const std::string noFolder = folder.Path("no/such/folder/out.dat");
    const std::string aFolder = folder.Path("");
    // This empty folder serves twice: as a level folder with nothing to check, and as an output
    // path that is already a folder.
    std::filesystem::create_directories(folder.Path("sub"));

    struct Case {
        std::vector<std::string> args;
        std::string file;
        std::string reason;
    };
    // In the case where the input is missing and the output is a folder, the input's error is
    // expected, so the input has to be read before the output is tried.
    const Case cases[] = {
        {{"dump", missing}, missing, "cannot open for reading: No such file or directory"},
        {{"dump", aFolder}, aFolder, "cannot read: is a folder"},
        {{"dump", garbage}, garbage, "offset 0: "},
        {{"decompile", save}, save, "holds a PlayerData record (a save file), not a level"},
        {{"check", save}, save, "holds a PlayerData record (a save file), not a level"},
        {{"check", missing}, missing, "cannot open for reading"},
        {{"check", folder.Path("sub")}, folder.Path("sub"), "holds no level files (*.dat or *.txt)"},
        {{"compile", badText, folder.Path("out.dat")}, badText, "line 2: unknown key 'autor'"},
        {{"compile", missing, folder.Path("out.dat")}, missing, "cannot open for reading"},
        {{"write", badJson, folder.Path("out.dat")}, badJson, "parse error"},
        {{"write", json, noFolder}, noFolder, "cannot create a file in"},
        {{"compile", badText + "x", aFolder}, badText + "x", "cannot open for reading"},
        {{"random", "--seed", "1", noFolder}, noFolder, "cannot create a file in"},
        {{"random", "--seed", "1", folder.Path("sub")}, folder.Path("sub"), "cannot write: is a folder"},
    };
    for (const Case& c : cases) {
        // Listed anew for each case, so a file left behind is blamed on the command that made it.
        const std::vector<std::string> before = folder.Names();
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.code, ExitFailed) << c.args[0] << " " << c.file;
        EXPECT_TRUE(run.err.starts_with(c.file + ": " + c.reason))
            << run.err << "\nexpected: " << c.file << ": " << c.reason;
        // Exactly one line break means that the whole error is a single line, even where only its
        // beginning is compared above.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(folder.Names(), before) << "a failed " << c.args[0] << " left a file behind";
    }
}

// Both commands fail on their input, a board cut short and a missing member, while the output path
// already holds a file that must survive.
TEST_F(ToolCommandsTest, AFailedWriteKeepsTheOldFile) {
    const std::string out = folder.Write("out.dat", "the old content");
    const std::string badText = folder.Write("bad.txt", "board:\n~~~\n");
    std::string json = Tool({"dump", WriteLevel("level.dat", LevelData())}).out;
    const std::string_view hasSeeds = "  \"hasSeeds\": true,\n";
    // The member must be in the dump with exactly this text: if the search finds nothing, erase
    // throws and the test fails.
    json.erase(json.find(hasSeeds), hasSeeds.size());
    const std::string badJson = folder.Write("bad.json", json);
    const std::vector<std::string> before = folder.Names();
    EXPECT_EQ(Tool({"compile", badText, out}).code, ExitFailed);
    EXPECT_EQ(Tool({"write", badJson, out}).code, ExitFailed);
    EXPECT_EQ(folder.Read("out.dat"), "the old content");
    // Equal listings also show that no temporary file stays behind.
    EXPECT_EQ(folder.Names(), before);
}

TEST_F(ToolCommandsTest, RandomMakesTheSeedsLevel) {
    const ToolRun seeded = Tool({"random", "--seed", "42", folder.Path("a.dat")});
    EXPECT_EQ(seeded.code, ExitOk) << seeded.err;
    EXPECT_EQ(seeded.out + seeded.err, "");
    // The same generator and constructor are used here as the tool is expected to use, so seed 42
    // must give these exact bytes. A change to the order of random draws on one side alone would
    // show.
    Random random(42);
    EXPECT_EQ(folder.Read("a.dat"), AsText(WriteLevelData(LevelData(true, random))));
    // The option may also follow the file name, with the same result.
    ASSERT_EQ(Tool({"random", folder.Path("b.dat"), "--seed", "42"}).code, ExitOk);
    EXPECT_EQ(folder.Read("b.dat"), folder.Read("a.dat"));

    // Without a seed the tool tells which one it drew, so the level can be made again.
    const ToolRun fresh = Tool({"random", folder.Path("c.dat")});
    ASSERT_EQ(fresh.code, ExitOk) << fresh.err;
    const std::string prefix = folder.Path("c.dat") + ": seed ";
    ASSERT_TRUE(fresh.out.starts_with(prefix)) << fresh.out;
    // Cuts off the prefix and the final line break, so "c.dat: seed 123" and its line break leave
    // "123", which can be passed back to --seed.
    const std::string seed = fresh.out.substr(prefix.size(), fresh.out.size() - prefix.size() - 1);
    ASSERT_EQ(Tool({"random", "--seed", seed, folder.Path("d.dat")}).code, ExitOk);
    EXPECT_EQ(folder.Read("d.dat"), folder.Read("c.dat"));
}

}  // namespace
}  // namespace nb
