// Measures the web build (scripts/bench-web runs it; not a test, it asserts nothing): the
// page's size before and after gzip; CPU time per frame in Chromium beside the Linux headless
// build's, measured in the same run; the frame timer's mean period and 99th percentile; and the
// time from loading the page to its first frame, beside that of a hand-written WebGL 2 page
// (reference/index.html) loaded alternately in the same browser; and a frame of 1, 100 and
// 1,000 cubes through the layer (cubes.html among the web build's test pages) beside a
// hand-written one-buffer WebGL 2 page of the same scene (reference/cubes.html), each frame's
// work timed in its page.
//   node bench_web.mjs PAGE_DIR CAPTURE [FRAMES]
import { execFileSync, spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { serveDirectory } from '../../scripts/libexec/web_server.mjs';
import { launchChromium, openPage } from '../../tests/web/support/browser.mjs';
import { TEST_PAGE_DIR } from '../../tests/web/support/paths.mjs';

const [pageDir, capture, framesArg] = process.argv.slice(2);
if (!pageDir || !capture) {
  console.error('usage: node bench_web.mjs PAGE_DIR CAPTURE [FRAMES]');
  process.exit(2);
}
const FRAMES = Number(framesArg ?? 250);
const REFERENCE_DIR = join(dirname(fileURLToPath(import.meta.url)), 'reference');
// Loads of each page for the first-frame medians.
const FIRST_FRAME_LOADS = 9;
const CLOCK_TICKS = Number(execFileSync('getconf', ['CLK_TCK']).toString());

function kb(bytes) {
  return `${(bytes / 1024).toFixed(1)} KB`;
}

// ---- Size

function pageSize() {
  let raw = 0;
  let gzipped = 0;
  const rows = [];
  for (const name of readdirSync(pageDir).sort()) {
    const bytes = readFileSync(join(pageDir, name));
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += packed;
    rows.push(`  ${name.padEnd(14)} ${kb(bytes.length).padStart(10)} ${kb(packed).padStart(10)}`);
  }
  return { raw, gzipped, rows };
}

// ---- Native CPU time: the capture program's user + system time for a long and a short run;
// the difference over the difference in frames leaves start-up out.

function nativeCpuSeconds(frames) {
  const run = spawnSync('bash', ['-c', 'TIMEFORMAT="%3U %3S"; time "$0" --frames "$1" >/dev/null',
                                 capture, String(frames)], { encoding: 'utf8' });
  if (run.status !== 0) {
    throw new Error(`${capture} failed: ${run.stderr}`);
  }
  const [user, system] = run.stderr.trim().split(/\s+/).slice(-2).map(Number);
  return user + system;
}

function nativePerFrameMs() {
  const samples = [];
  for (let i = 0; i < 3; ++i) {
    samples.push(((nativeCpuSeconds(FRAMES + 10) - nativeCpuSeconds(10)) / FRAMES) * 1000);
  }
  samples.sort((a, b) => a - b);
  return samples[1];
}

// ---- Chromium: the CPU time of every process of this browser (found by its profile
// directory), read from /proc.

function browserCpuSeconds(profileMarker) {
  let ticks = 0;
  for (const pid of readdirSync('/proc')) {
    if (!/^\d+$/.test(pid)) {
      continue;
    }
    try {
      const cmdline = readFileSync(`/proc/${pid}/cmdline`, 'latin1');
      if (!cmdline.includes(profileMarker) && !isChildOf(pid, profileMarker)) {
        continue;
      }
      const stat = readFileSync(`/proc/${pid}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // The process has gone.
    }
  }
  return ticks / CLOCK_TICKS;
}

// Chromium's helper processes (zygote, renderers) do not all name the profile; their parent
// chain leads to the one that does.
function isChildOf(pid, profileMarker) {
  for (let p = pid, depth = 0; p && p !== '1' && depth < 8; ++depth) {
    const stat = readFileSync(`/proc/${p}/stat`, 'latin1');
    p = stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1];
    try {
      if (readFileSync(`/proc/${p}/cmdline`, 'latin1').includes(profileMarker)) {
        return true;
      }
    } catch {
      return false;
    }
  }
  return false;
}

function recordSwaps() {
  window.vestrimoSwaps = [];
  window.Module = {
    onVestrimoFrame() {
      window.vestrimoSwaps.push(performance.now());
    },
  };
}

// For the first frame: the page marks the animation frame after its first SwapBuffers, the
// first the browser starts once the frame is presented, and says so on its console, which the
// benchmark listens to without running any script in the page meanwhile.
function markFirstFrame() {
  window.Module = {
    onVestrimoFrame(frame) {
      if (frame === 1) {
        requestAnimationFrame(() => {
          performance.mark('first-frame');
          console.debug('first-frame');
        });
      }
    },
  };
}

// Opens url and waits for its first-frame mark; resolves to the mark's time from navigation.
async function firstFrameMs(context, url, beforeLoad) {
  const { page } = await openPage(context, 'about:blank', beforeLoad ? { beforeLoad } : {});
  try {
    const marked = page.waitForEvent('console', {
      predicate: (message) => message.text() === 'first-frame',
      timeout: 60000,
    });
    await page.goto(url);
    await marked;
    return await page.evaluate(() => performance.getEntriesByName('first-frame')[0].startTime);
  } finally {
    await page.close();
  }
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

async function measureBrowser(server, reference) {
  const browser = await launchChromium();
  const profileMarker = browser.profile;
  try {
    const firstFrames = await measureFirstFrames(browser, server, reference);
    const { page } = await openPage(browser.context, server.url, { beforeLoad: [recordSwaps] });
    const client = await browser.context.newCDPSession(page);
    await client.send('Performance.enable');
    await page.waitForFunction(() => window.vestrimoSwaps.length >= 10, null, { timeout: 60000 });
    const firstFrame = await page.evaluate(() => window.vestrimoSwaps[0]);

    const mainBefore = await mainThreadSeconds(client);
    const cpuBefore = browserCpuSeconds(profileMarker);
    const swapsBefore = await page.evaluate(() => window.vestrimoSwaps.length);
    await page.waitForFunction((n) => window.vestrimoSwaps.length >= n, swapsBefore + FRAMES, {
      timeout: FRAMES * 200,
    });
    const cpuAfter = browserCpuSeconds(profileMarker);
    const mainAfter = await mainThreadSeconds(client);
    const swaps = await page.evaluate(() => window.vestrimoSwaps);
    const frames = swaps.length - swapsBefore;

    // The page waiting with the program ended: what Chromium costs without frames.
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.getElementById('vestrimo-status').dataset.exitStatus !== undefined);
    const idleSeconds = (FRAMES * 40) / 1000;
    const idleBefore = browserCpuSeconds(profileMarker);
    await page.waitForTimeout(idleSeconds * 1000);
    const idle = (browserCpuSeconds(profileMarker) - idleBefore) / idleSeconds;

    const periods = [];
    for (let i = swapsBefore; i < swapsBefore + FRAMES; ++i) {
      periods.push(swaps[i] - swaps[i - 1]);
    }
    const elapsed = (swaps[swapsBefore + FRAMES - 1] - swaps[swapsBefore - 1]) / 1000;
    return {
      firstFrame,
      firstFrames,
      frames,
      processMsPerFrame: ((cpuAfter - cpuBefore) / frames) * 1000,
      idleMsPerFrame: ((idle * elapsed) / frames) * 1000,
      mainThreadMsPerFrame: ((mainAfter - mainBefore) / frames) * 1000,
      periods,
    };
  } finally {
    await browser.close();
  }
}

// Navigation to first frame presented, as medians over alternating fresh loads of the page and
// of the reference page (each in a new tab, nothing cached, after the last one's tab has gone),
// both marked the same way in the page and read once the page has said it marked.
async function measureFirstFrames(browser, server, reference) {
  const page = [];
  const hand = [];
  const settle = () => new Promise((resolve) => setTimeout(resolve, 500));
  for (let i = 0; i < FIRST_FRAME_LOADS; ++i) {
    await settle();
    page.push(await firstFrameMs(browser.context, server.url, [markFirstFrame]));
    await settle();
    hand.push(await firstFrameMs(browser.context, reference.url));
  }
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  return { page: median(page), reference: median(hand) };
}

// A frame of N cubes, median ms of each page's own timing over alternating loads of the
// layer's page and the hand-written one.
const CUBE_COUNTS = [1, 100, 1000];
const CUBE_LOADS = 3;

async function cubesFrameMs(context, url) {
  const { page } = await openPage(context, url);
  try {
    await page.waitForFunction(() => window.cubesFrameMs !== undefined, null, { timeout: 120000 });
    return await page.evaluate(() => window.cubesFrameMs);
  } finally {
    await page.close();
  }
}

async function measureCubes(layerServer, reference) {
  const browser = await launchChromium();
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  try {
    const rows = [];
    for (const cubes of CUBE_COUNTS) {
      const query = `?cubes=${cubes}&frames=${cubes >= 1000 ? 20 : 40}`;
      const layer = [];
      const hand = [];
      for (let i = 0; i < CUBE_LOADS; ++i) {
        layer.push(await cubesFrameMs(browser.context, `${layerServer.url}cubes.html${query}`));
        hand.push(await cubesFrameMs(browser.context, `${reference.url}cubes.html${query}`));
      }
      rows.push({ cubes, layer: median(layer), hand: median(hand) });
    }
    return rows;
  } finally {
    await browser.close();
  }
}

// The renderer main thread's busy time (scripts, WebAssembly, WebGL calls), from DevTools.
async function mainThreadSeconds(client) {
  const { metrics } = await client.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// ---- Report

const size = pageSize();
console.log(`page ${pageDir}:`);
console.log(`  ${'file'.padEnd(14)} ${'bytes'.padStart(10)} ${'gzip -9'.padStart(10)}`);
size.rows.forEach((row) => console.log(row));
console.log(`  ${'total'.padEnd(14)} ${kb(size.raw).padStart(10)} ${kb(size.gzipped).padStart(10)}` +
            ` (${size.raw} and ${size.gzipped} bytes)`);

const server = await serveDirectory(pageDir);
const reference = await serveDirectory(REFERENCE_DIR);
const testPages = await serveDirectory(TEST_PAGE_DIR);
try {
  console.log('a frame of N cubes (engine calls, swap, finish), medians of each page\'s own timing:');
  for (const row of await measureCubes(testPages, reference)) {
    console.log(`  ${String(row.cubes).padStart(5)} cubes: layer ${row.layer.toFixed(2)} ms, ` +
                `hand-written one-buffer WebGL 2 ${row.hand.toFixed(2)} ms, ratio ` +
                `${(row.layer / row.hand).toFixed(2)}`);
  }
  const native = nativePerFrameMs();
  const web = await measureBrowser(server, reference);
  const sorted = [...web.periods].sort((a, b) => a - b);
  const mean = web.periods.reduce((a, b) => a + b, 0) / web.periods.length;
  const net = web.processMsPerFrame - web.idleMsPerFrame;
  console.log(`CPU time per frame over ${FRAMES} frames:`);
  console.log(`  native headless (vestrimo-capture)     ${native.toFixed(3)} ms`);
  console.log(`  Chromium, all processes                ${web.processMsPerFrame.toFixed(3)} ms` +
              ` (of which ${web.idleMsPerFrame.toFixed(3)} ms idle Chromium)`);
  console.log(`  Chromium, less idle                    ${net.toFixed(3)} ms` +
              ` = ${(net / native).toFixed(1)} x native`);
  console.log(`  Chromium, page main thread             ${web.mainThreadMsPerFrame.toFixed(3)} ms` +
              ` = ${(web.mainThreadMsPerFrame / native).toFixed(1)} x native`);
  console.log(`frame timer over ${FRAMES} frames: mean period ${mean.toFixed(2)} ms, ` +
              `p99 ${percentile(sorted, 99).toFixed(2)} ms, min ${sorted[0].toFixed(2)} ms, ` +
              `max ${sorted[sorted.length - 1].toFixed(2)} ms`);
  console.log(`load to first frame: ${web.firstFrame.toFixed(1)} ms (navigation start to the first SwapBuffers)`);
  const { page, reference: hand } = web.firstFrames;
  console.log(`load to first frame presented, medians of ${FIRST_FRAME_LOADS} alternating loads: ` +
              `page ${page.toFixed(1)} ms, hand-written WebGL 2 page ${hand.toFixed(1)} ms, ` +
              `ratio ${(page / hand).toFixed(2)}`);
} finally {
  await server.close();
  await reference.close();
  await testPages.close();
}
