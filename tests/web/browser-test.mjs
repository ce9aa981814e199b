// The page in a real browser: Debian's Chromium, headless, WebGL 2 on SwiftShader, driven by
// puppeteer-core against the page served on 127.0.0.1.
//   node tests/web/browser-test.mjs PAGE_FOLDER NODE_MODULES_FOLDER SOURCE_FOLDER
// Every wait is for a state of the game or the page (never a fixed sleep), with a generous bound.
// Prints one line per case and closes with "browser: N passed, M failed"; exits 1 on any failure.
// With NB_WEB_SCREENSHOTS=FOLDER it keeps a picture of each screen it checks there, to look at.
import { spawn } from 'node:child_process';
import http from 'node:http';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const [pageFolder, modulesFolder, sourceFolder] = process.argv.slice(2).map((p) => resolve(p));
const puppeteer = createRequire(join(modulesFolder, 'package.json'))('puppeteer-core');
const Chromium = process.env.NB_CHROMIUM ?? '/usr/bin/chromium';
const Bound = Number(process.env.NB_WEB_BOUND ?? 90_000);  // the longest any one wait may take (a loaded machine, a cold SwiftShader)

const Pictures = process.env.NB_WEB_SCREENSHOTS ?? '';

const results = [];
const problems = [];  // console errors and page errors, from every page
let server = null;
let browser = null;
let profile = null;

async function Case(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`ok    ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    results.push(false);
    console.log(`FAIL  ${name}: ${error && error.stack ? error.stack : error}`);
  }
}

function Check(condition, what) {
  if (!condition) throw new Error(what);
}

function Serve() {
  return new Promise((resolveUrl, reject) => {
    const child = spawn(process.execPath, [join(sourceFolder, 'scripts/web-serve.mjs'), pageFolder, '0'],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /serving (http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (found) resolveUrl({ child, url: found[1] });
    });
    child.on('exit', (code) => reject(new Error(`the page's server ended (${code}) before it listened`)));
  });
}

async function OpenPage(url, viewport, beforeLoad = null, context = browser) {
  const page = await context.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page: ${error.message}`));
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: 'load', timeout: Bound });
  await WaitForGame(page);
  return page;
}

// The game is up and has drawn a few frames.
// (A predicate that threw would end the browser's polling for good: each one catches.)
async function WaitForGame(page, frames = 10) {
  await page.waitForFunction((n) => {
    try {
      const state = window.Module && Module.nbState && Module.nbState();
      return Boolean(state && state.frame >= n);
    } catch {
      return false;
    }
  }, { timeout: Bound, polling: 50 }, frames);
}

async function State(page) {
  return page.evaluate(() => Module.nbState());
}

// Waits until `test` (a function of the state, run in the page) holds.
async function WaitForState(page, test, ...args) {
  await page.waitForFunction(`(() => { try { const s = Module.nbState(); return Boolean(s && (${test})(s, ...${JSON.stringify(args)})); } catch { return false; } })()`,
                             { timeout: Bound, polling: 50 });
}

// How many colours the page's picture holds: a uniform frame has one or two.
async function ColourCount(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, png);
}

// A control of the last frame, by its name or its on-screen action, in CSS pixels of the page.
async function ControlCentre(page, key, value) {
  return page.evaluate((k, v) => {
    const state = Module.nbState();
    const control = state.controls.find((c) => c[k] === v);
    if (!control) return null;
    const canvas = Module.canvas;
    const scale = canvas.clientWidth / state.drawable[0];
    return { x: (control.min[0] + control.max[0]) / 2 * scale, y: (control.min[1] + control.max[1]) / 2 * scale };
  }, key, value);
}

// Every control lies inside the drawing, and the drawing covers the page.
async function ControlsOnScreen(page) {
  const { state, width, height, canvasWidth, canvasHeight } = await page.evaluate(() => ({
    state: Module.nbState(), width: innerWidth, height: innerHeight,
    canvasWidth: Module.canvas.clientWidth, canvasHeight: Module.canvas.clientHeight,
  }));
  Check(canvasWidth === width && canvasHeight === height,
        `the canvas is ${canvasWidth}x${canvasHeight} on a page of ${width}x${height}`);
  const [w, h] = state.drawable;
  Check(state.controls.length > 0, 'no control is drawn');
  for (const c of state.controls) {
    Check(c.min[0] >= 0 && c.min[1] >= 0 && c.max[0] <= w && c.max[1] <= h,
          `${c.name ?? c.action} at ${c.min}-${c.max} leaves the ${w}x${h} drawing`);
  }
  return state.controls;
}

async function Picture(page, name) {
  if (Pictures) await page.screenshot({ path: join(Pictures, `${name}.png`) });
}

// The data folder's files as the page's store (IDBFS's IndexedDB) holds them: path -> bytes.
async function StoredFiles(page) {
  return page.evaluate(async () => {
    const db = await new Promise((ok, no) => {
      const open = indexedDB.open('/data');
      open.onsuccess = () => ok(open.result);
      open.onerror = () => no(open.error);
    });
    const files = await new Promise((ok, no) => {
      const found = {};
      const cursor = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return ok(found);
        if (at.value.contents) found[at.key] = Array.from(at.value.contents);
        at.continue();
      };
      cursor.onerror = () => no(cursor.error);
    });
    db.close();
    return files;
  });
}

// Replaces a stored file's bytes and keeps its time, so the page's own copy (of the same time) is
// not written back over it before the reload.
async function DamageStoredFile(page, path, bytes) {
  await page.evaluate(async (key, contents) => {
    const db = await new Promise((ok, no) => {
      const open = indexedDB.open('/data');
      open.onsuccess = () => ok(open.result);
      open.onerror = () => no(open.error);
    });
    await new Promise((ok, no) => {
      const transaction = db.transaction(['FILE_DATA'], 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      store.get(key).onsuccess = (e) => {
        const record = e.target.result;
        record.contents = new Uint8Array(contents);
        store.put(record, key);
      };
      transaction.oncomplete = ok;
      transaction.onerror = () => no(transaction.error);
    });
    db.close();
  }, path, bytes);
}

// A browser context of its own whose pages hold these clipboard permissions and no other (an empty
// list: every clipboard permission refused, as by a player who said no).
async function ClipboardContext(url, permissions) {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(new URL(url).origin, permissions);
  return context;
}
const ClipboardAllowed = ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write'];

// The page's clipboard as the page's own script reads it (the real one, where a case hid it).
async function ClipboardText(page) {
  return page.evaluate(() => (window.nbRealClipboard ?? navigator.clipboard).readText());
}

async function PutOnClipboard(page, text) {
  await page.evaluate((t) => (window.nbRealClipboard ?? navigator.clipboard).writeText(t), text);
}

// The game's copy of `text`, asked for through the page's hook and made in the game's next frame:
// what Copy answered.
async function GameCopy(page, text) {
  await page.evaluate((t) => Module.nbAskCopy(t), text);
  await page.waitForFunction(() => Module.nbCopied() !== -1, { timeout: Bound, polling: 50 });
  return page.evaluate(() => Module.nbCopied());
}

// The game's paste: asked for, then the text once it has arrived through TakePasted.
async function GamePaste(page) {
  await page.evaluate(() => Module.nbAskPaste());
  await page.waitForFunction(() => Module.nbPasted() !== null, { timeout: Bound, polling: 50 });
  return page.evaluate(() => Module.nbPasted());
}

// Waits until the clipboard holds `text` (a copy is written some time after it is handed over).
async function WaitForClipboard(page, text) {
  const until = Date.now() + Bound;
  let last = null;
  while (Date.now() < until) {
    last = await ClipboardText(page);
    if (last === text) return;
    await new Promise((done) => setTimeout(done, 50));
  }
  throw new Error(`the clipboard holds ${JSON.stringify(last)}, not ${JSON.stringify(text)}`);
}

// The game goes on drawing after the clipboard's work.
async function StillPlaying(page) {
  await WaitForGame(page, (await State(page)).frame + 10);
}

async function StartGameByKey(page) {
  await WaitForState(page, (s) => s.readyForInput && s.lastMenu === 1 && s.menus.includes(1));
  await page.keyboard.press('Enter');
  await WaitForReadyToHop(page);
}

// A first-time hint card holds the game as a menu does; a press puts it away, as a player's would.
// The next card may follow at once, so this waits for the card to go or for a few frames to pass.
async function PutAwayHint(page) {
  const frame = (await State(page)).frame;
  await page.keyboard.press('Enter');
  await WaitForState(page, (s, f) => !s.hintShowing || s.frame >= f + 5, frame);
}

async function WaitForReadyToHop(page) {
  for (;;) {
    await WaitForState(page, (s) => s.hintShowing ||
                                    (s.gm.inGame && s.gm.playing && !s.gm.menuOpen && !s.pc.moving && !s.pc.playerDead));
    if (!(await State(page)).hintShowing) return;
    await PutAwayHint(page);
  }
}

// One hop by `press` (a key or a tap): the bird has landed on another cell, or the level is over. A
// hint card that comes up meanwhile takes the press; it is put away and the press made again.
async function Hop(page, press) {
  for (let attempt = 0; attempt < 10; attempt++) {
    await WaitForReadyToHop(page);
    const before = await State(page);
    if (before.playerData.levelInfo[0].done && before.gm.curLevelNum !== 0) return;
    await press();
    await WaitForState(page, (s, x, y, level) =>
      s.hintShowing || s.gm.curLevelNum !== level || ((s.pc.x !== x || s.pc.y !== y) && !s.pc.moving),
      before.pc.x, before.pc.y, before.gm.curLevelNum);
    const after = await State(page);
    if (!after.hintShowing) return;
    await PutAwayHint(page);
  }
  throw new Error('the bird did not hop');
}

// The committed solution's presses, in order (its waits are frames of the fixed clock; here each
// press waits for the bird to land instead).
function SolutionPresses(level) {
  const text = readFileSync(join(sourceFolder, 'levels/solutions', level), 'utf8');
  return text.split('\n').filter((l) => l.startsWith('press ')).map((l) => l.slice(6).trim());
}
const Keys = { UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', RB: 'KeyE', LB: 'KeyQ' };

async function Main() {
  profile = mkdtempSync(join(tmpdir(), 'nestbound-browser-'));
  const served = await Serve();
  server = served.child;
  const url = served.url;
  browser = await puppeteer.launch({
    executablePath: Chromium,
    headless: true,
    userDataDir: profile,
    protocolTimeout: Bound,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
           '--disable-gpu-sandbox', '--no-first-run', '--no-default-browser-check'],
  });

  const desktop = { width: 1280, height: 720 };
  const portrait = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const landscape = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  let page = null;

  await Case('the title draws (a picture, not a uniform frame) with the title menu up', async () => {
    page = await OpenPage(url, desktop);
    await WaitForState(page, (s) => s.lastMenu === 1 && s.menus.includes(1));
    const colours = await ColourCount(page);
    Check(colours > 50, `the title has only ${colours} colours`);
    await Picture(page, 'desktop-title');
  });

  await Case('keys start the game and move the bird; sound plays after the first key', async () => {
    await StartGameByKey(page);
    await Hop(page, () => page.keyboard.press('ArrowRight'));
    await page.waitForFunction(() => Module.nbAudio().some((c) => c.state === 'running' && c.playing > 0),
                               { timeout: Bound, polling: 50 });
  });

  await Case('level 1 played by its solution at the real frame rate ends "Perfect! :)" and is stored', async () => {
    // A fresh attempt, from the start; the game takes no restart within a second of the last reset,
    // which the case before may have ended inside of.
    await WaitForState(page, (s) => !s.gm.postResetDelay);
    await page.keyboard.press('KeyR');
    await WaitForState(page, (s) => s.gm.playing && s.pc.x === 2 && s.pc.y === 5 && !s.pc.moving);
    await WaitForReadyToHop(page);
    for (const action of SolutionPresses('L001.txt')) await Hop(page, () => page.keyboard.press(Keys[action]));
    await WaitForState(page, (s) => s.labels.statusTMP.endsWith(':)') || s.labels.statusTMP === 'Try Again!');
    const state = await State(page);
    await Picture(page, 'desktop-level-end');
    Check(state.labels.statusTMP === 'Perfect! :)', `the level ended with '${state.labels.statusTMP}'`);
    await WaitForState(page, (s) => s.playerData.levelInfo[0].done);
    await page.waitForFunction(() => Module.nbPersistIdle() && Module.nbPersisted > 0, { timeout: Bound, polling: 50 });
  });

  await Case('a reload keeps the progress: level 1 done, level 2 open', async () => {
    await page.reload({ waitUntil: 'load', timeout: Bound });
    await WaitForGame(page);
    const state = await State(page);
    Check(state.playerData.levelInfo[0].done, 'level 1 is not done after the reload');
    Check(state.levelButtons[1].interactable, 'level 2 is not open after the reload');
    // The level select shows it as the player sees it.
    await WaitForState(page, (s) => s.readyForInput);
    const levels = await ControlCentre(page, 'name', 'levels');
    Check(levels, 'no levels control on the title');
    await page.mouse.click(levels.x, levels.y);
    try {
      await WaitForState(page, (s) => s.menus.includes(3));
    } catch (e) {
      throw new Error(`the level select did not open: menus ${JSON.stringify((await State(page)).menus)}`);
    }
    await Picture(page, 'desktop-level-select');
    await page.keyboard.press('Tab');  // Back: the level select closes
    try {
      await WaitForState(page, (s) => !s.menus.includes(3) && s.menus.includes(1));
    } catch (e) {
      throw new Error(`the level select did not close to the title: menus ${JSON.stringify((await State(page)).menus)}`);
    }
  });

  await Case('Quit goes back to the title in a page', async () => {
    await page.evaluate(() => Module.canvas.focus());
    const start = await ControlCentre(page, 'name', 'quit');
    Check(start, 'no quit control on the title');
    await page.mouse.click(start.x, start.y);
    await WaitForState(page, (s) => s.backToTitle === 1 && s.menus.includes(1) && !s.gm.inGame);
    // The page goes on: frames are still drawn after the quit.
    await WaitForGame(page, (await State(page)).frame + 10);
    await page.close();
  });

  await Case('a phone held upright: the page fills the screen, every control on it, a tap starts (with a vibration) and a touch on the arrow hops', async () => {
    // The phone's vibration motor, as the page's script sees it: each call is kept.
    page = await OpenPage(url, portrait, () => {
      window.nbVibrations = [];
      navigator.vibrate = (ms) => { window.nbVibrations.push(ms); return true; };
    });
    await WaitForState(page, (s) => s.readyForInput && s.menus.includes(1));
    await ControlsOnScreen(page);
    await Picture(page, 'portrait-title');
    const start = await ControlCentre(page, 'name', 'start');
    Check(start, 'no start control');
    await page.touchscreen.tap(start.x, start.y);
    await WaitForReadyToHop(page);
    // The menu's pulse reached the motor.
    const vibrations = await page.evaluate(() => window.nbVibrations);
    Check(vibrations.length > 0 && vibrations.every((ms) => ms > 0), `vibrations: ${JSON.stringify(vibrations)}`);
    // The tap was the page's first gesture: the sound is let out.
    await page.waitForFunction(() => Module.nbAudio().some((c) => c.state === 'running'), { timeout: Bound, polling: 50 });
    const controls = await ControlsOnScreen(page);
    Check(controls.some((c) => c.action === 'RIGHT'), 'no on-screen arrow in play');
    await Picture(page, 'portrait-play');
    const arrow = await ControlCentre(page, 'action', 'RIGHT');
    await Hop(page, () => page.touchscreen.tap(arrow.x, arrow.y));
    // No browser gesture takes the game's touches: a swipe scrolls nothing and a double tap zooms
    // nothing.
    const blank = { x: portrait.width / 2, y: portrait.height * 0.3 };
    await page.touchscreen.touchStart(blank.x, blank.y);
    await page.touchscreen.touchMove(blank.x, blank.y - 200);
    await page.touchscreen.touchEnd();
    await page.touchscreen.tap(blank.x, blank.y);
    await page.touchscreen.tap(blank.x, blank.y);
    await WaitForGame(page, (await State(page)).frame + 5);
    const view = await page.evaluate(() => ({
      x: scrollX, y: scrollY, scale: visualViewport.scale, action: getComputedStyle(Module.canvas).touchAction,
    }));
    Check(view.x === 0 && view.y === 0 && view.scale === 1 && view.action === 'none',
          `the browser took a gesture: ${JSON.stringify(view)}`);
  });

  await Case('the phone turned to landscape: the drawing follows, every control on screen', async () => {
    await page.setViewport(landscape);
    await WaitForState(page, (s) => s.drawable[0] > s.drawable[1]);
    await WaitForGame(page, (await State(page)).frame + 5);
    const controls = await ControlsOnScreen(page);
    Check(controls.some((c) => c.action === 'RIGHT'), 'no on-screen arrow in landscape');
    await Picture(page, 'landscape-play');
    await page.close();
  });

  await Case('a damaged stored save is kept aside and a fresh one written and stored', async () => {
    page = await OpenPage(url, desktop);
    await page.waitForFunction(() => Module.nbPersistIdle(), { timeout: Bound, polling: 50 });
    const before = await StoredFiles(page);
    Check(before['/data/save.dat'], `no save in the store: ${Object.keys(before)}`);
    const damaged = [0x6e, 0x6f, 0x74, 0x20, 0x61, 0x20, 0x73, 0x61, 0x76, 0x65];
    await DamageStoredFile(page, '/data/save.dat', damaged);
    await page.reload({ waitUntil: 'load', timeout: Bound });
    await WaitForGame(page);
    const state = await State(page);
    Check(!state.playerData.levelInfo[0].done, 'the damaged save was read as progress');
    await page.waitForFunction(() => Module.nbPersistIdle(), { timeout: Bound, polling: 50 });
    const after = await StoredFiles(page);
    Check(JSON.stringify(after['/data/save.dat.unreadable']) === JSON.stringify(damaged),
          `the damaged save is not kept aside: ${Object.keys(after)}`);
    Check(after['/data/save.dat'] && JSON.stringify(after['/data/save.dat']) !== JSON.stringify(damaged),
          'no fresh save was stored');
    await page.close();
  });

  await Case('a browser that refuses its store still starts the game, and writes nothing back', async () => {
    page = await OpenPage(url, desktop, () => {
      const refuse = () => { throw new DOMException('storage is refused here', 'SecurityError'); };
      Object.defineProperty(window, 'indexedDB', { value: { open: refuse, deleteDatabase: refuse } });
    });
    await WaitForState(page, (s) => s.menus.includes(1));
    const restored = await page.evaluate(() => Module.nbDataRestored);
    Check(restored === false, `the refused store counts as read (${restored})`);
    await StartGameByKey(page);
    Check(await page.evaluate(() => Module.nbPersisted) === 0, 'a write-back was made over a store never read');
    await page.close();
  });

  // A share code as the game would copy it, with letters outside ASCII to show the text crosses
  // between the program and the page whole.
  const shareCode = 'NB1-7Q4X-K9PM ünï ✓';

  await Case('with the clipboard allowed, the game\'s copy is on the page\'s clipboard and its paste brings back the clipboard\'s text', async () => {
    const context = await ClipboardContext(url, ClipboardAllowed);
    page = await OpenPage(url, desktop, null, context);
    Check(await GameCopy(page, shareCode) === 1, 'the copy was refused');
    await WaitForClipboard(page, shareCode);
    await PutOnClipboard(page, 'pasted ✓ 42');
    const pasted = await GamePaste(page);
    Check(pasted === 'pasted ✓ 42', `the paste gave ${JSON.stringify(pasted)}`);
    // A second paste of an emptied clipboard gives "", not the last text again.
    await PutOnClipboard(page, '');
    const empty = await GamePaste(page);
    Check(empty === '', `the paste of an empty clipboard gave ${JSON.stringify(empty)}`);
    await StillPlaying(page);
    await context.close();
  });

  await Case('without the async clipboard (an http page), the copy goes through the editing command and the canvas keeps the keys', async () => {
    const context = await ClipboardContext(url, ClipboardAllowed);
    page = await OpenPage(url, desktop, () => {
      window.nbRealClipboard = navigator.clipboard;
      Object.defineProperty(navigator, 'clipboard', { value: undefined, configurable: true });
    }, context);
    await page.evaluate(() => Module.canvas.focus());
    Check(await GameCopy(page, shareCode) === 1, 'the editing command did not copy');
    await WaitForClipboard(page, shareCode);
    const after = await page.evaluate(() => ({
      focused: document.activeElement === Module.canvas, areas: document.querySelectorAll('textarea').length,
    }));
    Check(after.focused && after.areas === 0, `after the copy: ${JSON.stringify(after)}`);
    await Picture(page, 'desktop-after-copy');
    const pasted = await GamePaste(page);
    Check(pasted === '', `a paste without the async clipboard gave ${JSON.stringify(pasted)}`);
    await StillPlaying(page);
    await context.close();
  });

  // A point of the page on no control, in CSS pixels: a press there asks nothing of the game.
  const BlankPoint = (page) => page.evaluate(() => {
    const state = Module.nbState();
    const scale = Module.canvas.clientWidth / state.drawable[0];
    for (let y = 0.05; y < 1; y += 0.05) {
      for (let x = 0.05; x < 1; x += 0.05) {
        const p = [x * state.drawable[0], y * state.drawable[1]];
        if (!state.controls.some((c) => p[0] >= c.min[0] && p[0] <= c.max[0] && p[1] >= c.min[1] && p[1] <= c.max[1]))
          return { x: p[0] * scale, y: p[1] * scale };
      }
    }
    return null;
  });
  const gestures = [
    { name: 'a key', viewport: desktop, press: (page) => page.keyboard.press('KeyZ') },  // a key the game does not use
    { name: 'a tap', viewport: portrait, press: async (page) => {
      const blank = await BlankPoint(page);
      Check(blank, 'no point off the controls');
      await page.touchscreen.tap(blank.x, blank.y);
    } },
  ];
  for (const gesture of gestures) {
    await Case(`a copy or a paste asked for without a gesture (a gamepad's press) waits for ${gesture.name} and is made in its handler`, async () => {
      const context = await ClipboardContext(url, ClipboardAllowed);
      // The page shows no activation of its own until the test's next gesture, as after a gamepad's
      // press; the gesture's own events then have the browser's.
      page = await OpenPage(url, gesture.viewport, () => {
        const real = navigator.userActivation;
        window.nbNoActivation = true;
        Object.defineProperty(navigator, 'userActivation', {
          configurable: true,
          value: { get isActive() { return !window.nbNoActivation && real.isActive; },
                   get hasBeenActive() { return real.hasBeenActive; } },
        });
        for (const name of ['keydown', 'mousedown', 'pointerup', 'touchend', 'click'])
          window.addEventListener(name, () => { window.nbNoActivation = false; }, true);
      }, context);
      await WaitForState(page, (s) => s.readyForInput);
      await PutOnClipboard(page, 'before');
      Check(await GameCopy(page, shareCode) === 1, 'the held copy was refused');
      await StillPlaying(page);
      Check(await ClipboardText(page) === 'before', 'the copy was made without a gesture');
      await gesture.press(page);
      await WaitForClipboard(page, shareCode);

      await page.evaluate(() => { window.nbNoActivation = true; });
      await PutOnClipboard(page, 'for the paste');
      await page.evaluate(() => Module.nbAskPaste());
      await StillPlaying(page);
      Check(await page.evaluate(() => Module.nbPasted()) === null, 'the paste was made without a gesture');
      await gesture.press(page);
      await page.waitForFunction(() => Module.nbPasted() !== null, { timeout: Bound, polling: 50 });
      const pasted = await page.evaluate(() => Module.nbPasted());
      Check(pasted === 'for the paste', `the held paste gave ${JSON.stringify(pasted)}`);
      await StillPlaying(page);
      await context.close();
    });
  }

  await Case('with the clipboard refused, a paste gives "" and the game goes on', async () => {
    const context = await ClipboardContext(url, []);
    page = await OpenPage(url, desktop, null, context);
    const pasted = await GamePaste(page);
    Check(pasted === '', `the refused paste gave ${JSON.stringify(pasted)}`);
    // The copy is handed over (the refusal comes later, and the editing command is tried then).
    Check(await GameCopy(page, shareCode) === 1, 'the copy was refused there and then');
    await StartGameByKey(page);
    await Hop(page, () => page.keyboard.press('ArrowRight'));
    await context.close();
  });

  await Case('the server gives the page\'s files and nothing from outside its folder', async () => {
    const status = async (path) => (await fetch(new URL(path, url))).status;
    Check(await status('/') === 200 && await status('/index.wasm') === 200, 'the page is not served');
    // Raw paths, as a client that does not tidy them sends them.
    for (const path of ['/..%2f..%2fREADME.md', '/%2e%2e/%2e%2e/README.md', '/..%5c..%5cREADME.md',
                        '/index.html%00.png', '/no-such-file', '/fonts/']) {
      const answer = await new Promise((done, fail) => {
        const request = http.get({ host: '127.0.0.1', port: new URL(url).port, path }, (r) => { r.resume(); done(r.statusCode); });
        request.on('error', fail);
      });
      Check(answer === 404, `${path} was answered ${answer}`);
    }
  });

  await Case('offline, the page starts again from its service worker', async () => {
    page = await OpenPage(url, desktop);
    const online = await State(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: Bound, polling: 100 });
    server.kill();
    await new Promise((done) => server.once('exit', done));
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load', timeout: Bound });
    await WaitForGame(page);
    const state = await State(page);
    Check(JSON.stringify(state.playerData) === JSON.stringify(online.playerData), 'the offline start has other progress');
    Check(await ColourCount(page) > 50, 'the offline start draws no picture');
    await page.close();
  });

  await Case('no console error and no page error', async () => {
    Check(problems.length === 0, problems.join('\n'));
  });
}

let failedToRun = null;
try {
  await Main();
} catch (error) {
  failedToRun = error;
  console.log(`FAIL  the browser test could not run: ${error && error.stack ? error.stack : error}`);
  results.push(false);
} finally {
  if (browser) await browser.close().catch(() => {});
  if (server && server.exitCode === null) server.kill();
  if (profile) rmSync(profile, { recursive: true, force: true });
}
const passed = results.filter((r) => r).length;
const failed = results.length - passed;
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 && failedToRun === null ? 0 : 1);
