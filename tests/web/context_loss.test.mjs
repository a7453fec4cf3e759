// A WebGL context the browser takes away: the page stops drawing and says it waits, without
// advice to reload; once the browser gives the context back, the frames are again those of the
// Linux build, and no WebGL error is raised or logged at any point.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { serveDirectory } from '../../scripts/libexec/web_server.mjs';
import { launchChromium } from './support/browser.mjs';
import { topRowFirst, REQUIRED_FRACTION, TOLERANCE, agreement } from './support/pictures.mjs';
import { countProgramTurns, waitForProgramTurns } from './support/demo_page.mjs';
import { CAPTURE, PAGE_DIR } from './support/paths.mjs';
import { readPng } from './support/png.mjs';

// The frames the Linux build draws, enough for any frame the test reads.
const NATIVE_FRAMES = 200;

let server;
let browser;
let nativeDir;

before(async () => {
  nativeDir = mkdtempSync(join(tmpdir(), 'vestrimo-native-frames-'));
  execFileSync(CAPTURE, ['--frames', String(NATIVE_FRAMES), '--out', nativeDir]);
  server = await serveDirectory(PAGE_DIR);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (nativeDir) {
    rmSync(nativeDir, { recursive: true, force: true });
  }
});

// Every presented frame checks the context for errors; the frames asked for in
// window.vestrimoWanted are read back.
function installHook() {
  window.vestrimoSwaps = [];
  window.vestrimoGlErrors = [];
  window.vestrimoWanted = new Set();
  window.vestrimoFrames = {};
  window.Module = {
    onVestrimoFrame(frame, gl) {
      window.vestrimoSwaps.push(frame);
      const error = gl.getError();
      if (error !== gl.NO_ERROR) {
        window.vestrimoGlErrors.push([frame, error]);
      }
      if (window.vestrimoWanted.has(frame)) {
        const pixels = new Uint8Array(gl.drawingBufferWidth * gl.drawingBufferHeight * 4);
        gl.readPixels(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight, gl.RGBA,
                      gl.UNSIGNED_BYTE, pixels);
        let text = '';
        for (let i = 0; i < pixels.length; i += 0x8000) {
          text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
        }
        window.vestrimoFrames[frame] = {
          width: gl.drawingBufferWidth,
          height: gl.drawingBufferHeight,
          base64: btoa(text),
        };
      }
    },
  };
}

// Reads a frame a few frames from now.
async function readComingFrame(page) {
  const frame = (await page.evaluate(() => window.vestrimoSwaps.at(-1))) + 3;
  await page.evaluate((n) => window.vestrimoWanted.add(n), frame);
  try {
    await page.waitForFunction((n) => window.vestrimoFrames[n] !== undefined, frame, { timeout: 30000 });
  } catch (error) {
    const state = await page.evaluate(() => ({
      swaps: window.vestrimoSwaps.length,
      status: document.getElementById('vestrimo-status').textContent,
      errors: document.getElementById('vestrimo-errors').textContent,
    }));
    throw new Error(`frame ${frame} never came: ${JSON.stringify(state)}`, { cause: error });
  }
  const { width, height, base64 } = await page.evaluate((n) => window.vestrimoFrames[n], frame);
  return { frame, width, height, rgba: topRowFirst(width, height, Buffer.from(base64, 'base64')) };
}

function assertLinuxFrame(read) {
  const native = readPng(join(nativeDir, `frame-${String(read.frame).padStart(4, '0')}.png`));
  const result = agreement(read, native, TOLERANCE);
  assert.ok(result.fraction >= REQUIRED_FRACTION,
            `frame ${read.frame}: only ${(result.fraction * 100).toFixed(3)} % within ${TOLERANCE}`);
}

test('after loseContext and restoreContext the frames come back as on Linux, without WebGL errors', async () => {
  const page = await browser.context.newPage();
  const messages = [];
  page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => messages.push(`pageerror: ${error}`));
  await page.addInitScript(installHook);
  await page.addInitScript(countProgramTurns);
  await page.goto(server.url);
  await page.waitForFunction(() => window.vestrimoSwaps.length >= 3, null, { timeout: 30000 });
  assertLinuxFrame(await readComingFrame(page));

  await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    window.vestrimoLoser = gl.getExtension('WEBGL_lose_context');
    window.vestrimoLoser.loseContext();
  });
  await page.waitForFunction(() => document.getElementById('vestrimo-status').dataset.state === 'lost');
  const status = await page.locator('#vestrimo-status').textContent();
  assert.match(status, /waits/);
  assert.doesNotMatch(status, /reload/i);
  // Nothing is presented while the context is gone, though the program's frames go on.
  const swaps = await page.evaluate(() => window.vestrimoSwaps.length);
  await waitForProgramTurns(page, await page.evaluate(() => window.vestrimoTurns), 5);
  assert.equal(await page.evaluate(() => window.vestrimoSwaps.length), swaps);

  await page.evaluate(() => window.vestrimoLoser.restoreContext());
  await page.waitForFunction(() => document.getElementById('vestrimo-status').dataset.state === 'running');
  // Frames counted while the context was gone were not presented: read those that follow.
  await page.waitForFunction((n) => window.vestrimoSwaps.length > n, swaps, { timeout: 30000 });
  for (let i = 0; i < 2; ++i) {
    assertLinuxFrame(await readComingFrame(page));
  }
  assert.deepEqual(await page.evaluate(() => window.vestrimoGlErrors), []);
  // What the test's own loseContext call makes Chromium say is not the page's.
  const problems = messages.filter((m) => /^(error|warning)|WebGL|GL_/.test(m) && !/loseContext|restoreContext/.test(m));
  assert.deepEqual(problems, []);
  assert.equal(await page.locator('#vestrimo-errors').textContent(), '');
  await page.close();
});
