// The browser's part of bench/web-page.sh: first frames, frame times in play and idle CPU of the
// page in Debian's headless Chromium (SwiftShader).
//   node bench/web-page.mjs PAGE_FOLDER NODE_MODULES_FOLDER SOURCE_FOLDER RUNS "DESKTOP_MS..."
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const [pageFolder, modulesFolder, sourceFolder] = process.argv.slice(2, 5).map((p) => resolve(p));
const runs = Number(process.argv[5] ?? 5);
const desktop = (process.argv[6] ?? '').split(' ').filter(Boolean).map(Number);
const puppeteer = createRequire(join(modulesFolder, 'package.json'))('puppeteer-core');
const Args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'];
const Ticks = 100;  // USER_HZ of /proc/PID/stat

const server = spawn(process.execPath, [join(sourceFolder, 'scripts/web-serve.mjs'), pageFolder, '0'],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((done) => {
  let text = '';
  server.stdout.on('data', (c) => {
    text += c;
    const m = /serving (\S+)/.exec(text);
    if (m) done(m[1]);
  });
});

const Median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const Quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];

async function Launch() {
  const profile = mkdtempSync(join(tmpdir(), 'nestbound-bench-'));
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args: Args });
  return { browser, profile };
}

async function Close({ browser, profile }) {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}

const WaitUp = (page, frames) => page.waitForFunction((n) => {
  try { const s = Module.nbState(); return Boolean(s && s.frame >= n); } catch { return false; }
}, { timeout: 120000, polling: 50 }, frames);

// The first frame of a first visit (a fresh profile: nothing cached), from the navigation's start.
const firsts = [];
const readies = [];  // loaded and compiled, before main()
for (let i = 0; i < runs; i++) {
  const b = await Launch();
  const page = await b.browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.nbFirstFrameAt !== undefined, { timeout: 120000, polling: 20 });
  const [ready, first] = await page.evaluate(() => [Module.nbRuntimeAt, Module.nbFirstFrameAt]);
  firsts.push(first);
  readies.push(ready);
  await Close(b);
}
console.log(`page, navigation to first frame (1280x720): ${firsts.map((t) => t.toFixed(0)).join(' ')} ms`);
console.log(`  of which loading and compiling, up to main(): ${readies.map((t) => t.toFixed(0)).join(' ')} ms`);
if (desktop.length > 0) {
  console.log(`first frame / the desktop's: median ${Median(firsts).toFixed(0)} / ${Median(desktop)} ms = ${(Median(firsts) / Median(desktop)).toFixed(2)}` +
              ` (bar: at most 1500 ms absolute)`);
}

// Every process of the browser, by the parent links of /proc.
function Descendants(root) {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), { parent: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]) });
    } catch { /* gone meanwhile */ }
  }
  let total = 0;
  const open = [root];
  while (open.length) {
    const pid = open.pop();
    total += parents.get(pid)?.cpu ?? 0;
    for (const [child, p] of parents) if (p.parent === pid) open.push(child);
  }
  return total;
}

async function IdleCores(browser, page) {
  const pid = browser.process().pid;
  const t0 = Descendants(pid);
  const w0 = Date.now();
  await page.waitForFunction((until) => Date.now() >= until, { timeout: 60000, polling: 100 }, w0 + 5000);
  return (Descendants(pid) - t0) / Ticks / ((Date.now() - w0) / 1000);
}

// Idle on the title at a desktop's size.
{
  const b = await Launch();
  const page = await b.browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(url, { waitUntil: 'load' });
  await WaitUp(page, 60);
  console.log(`idle on the title (1280x720), Chromium's processes: ${(await IdleCores(b.browser, page)).toFixed(2)} of a core`);
  await Close(b);
}

// Idle on the title, then frame times in play, on a phone held upright.
{
  const b = await Launch();
  const page = await b.browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(url, { waitUntil: 'load' });
  await WaitUp(page, 60);
  const idle = await IdleCores(b.browser, page);
  console.log(`idle on the title (390x844 x2), Chromium's processes: ${idle.toFixed(2)} of a core`);

  await page.waitForFunction(() => { try { return Module.nbState().readyForInput; } catch { return false; } }, { timeout: 60000 });
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => { try { return Module.nbState().gm.playing; } catch { return false; } }, { timeout: 60000 });
  const from = await page.evaluate(() => Module.nbFrameTimes.length);
  await page.waitForFunction((n) => Module.nbFrameTimes.length >= n, { timeout: 120000, polling: 100 }, from + 600);
  const times = await page.evaluate((n) => Module.nbFrameTimes.slice(n), from);
  console.log(`frame times in play (390x844 x2, ${times.length} frames): p50 ${Quantile(times, 0.5).toFixed(1)} ms, ` +
              `p99 ${Quantile(times, 0.99).toFixed(1)} ms`);
  await Close(b);
}
server.kill();
