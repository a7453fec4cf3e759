// The demonstration's frames in the browser against the Linux build's headless frames of the
// same numbers: the angle grows one degree a frame from 0, so frame N is the same picture on
// both. Read back at each frame's SwapBuffers; compared within the bound of pictures.mjs.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { serveDirectory } from '../../scripts/libexec/web_server.mjs';
import { launchChromium } from './support/browser.mjs';
import { openDemo, readFrame } from './support/demo_page.mjs';
import { CAPTURE, PAGE_DIR } from './support/paths.mjs';
import { REQUIRED_FRACTION, TOLERANCE, agreement, thinLinePixels } from './support/pictures.mjs';
import { readPng } from './support/png.mjs';

// The first frames, the cube a quarter turn on (frame 91) and half-way to it (46).
const FRAMES = [1, 2, 3, 46, 91];

let server;
let browser;
let nativeDir;
let webFrames;

before(async () => {
  nativeDir = mkdtempSync(join(tmpdir(), 'vestrimo-native-frames-'));
  execFileSync(CAPTURE, ['--frames', String(Math.max(...FRAMES)), '--out', nativeDir]);
  server = await serveDirectory(PAGE_DIR);
  browser = await launchChromium();
  const { page, consoleErrors } = await openDemo(browser.context, server.url, FRAMES);
  webFrames = {};
  for (const frame of FRAMES) {
    webFrames[frame] = await readFrame(page, frame);
  }
  assert.deepEqual(consoleErrors, []);
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (nativeDir) {
    rmSync(nativeDir, { recursive: true, force: true });
  }
});

for (const frame of FRAMES) {
  test(`frame ${frame} equals the Linux headless frame`, (t) => {
    const native = readPng(join(nativeDir, `frame-${String(frame).padStart(4, '0')}.png`));
    const result = agreement(webFrames[frame], native, TOLERANCE);
    t.diagnostic(
      `frame ${frame}: ${(result.fraction * 100).toFixed(3)} % of pixels within ${TOLERANCE}, ` +
        `${result.differing} beyond, largest difference ${result.largest}`,
    );
    assert.ok(
      result.fraction >= REQUIRED_FRACTION,
      `frame ${frame}: only ${(result.fraction * 100).toFixed(3)} % within ${TOLERANCE}`,
    );
  });
}

// The axes are lines a pixel wide, too few pixels for the bound above to notice a missing
// one, so each axis is measured on its own: its line pixels in pure red, green or blue
// (thinLinePixels, which leaves out the cube's face of the same blue), against the Linux
// frame's. A missing or cut-short axis leaves the browser's frame far fewer; the allowance, a
// fifth, covers the pixels where the two rasterisers step a line differently.
const AXES = [
  ['x', [255, 0, 0]],
  ['y', [0, 255, 0]],
  ['z', [0, 0, 255]],
];
const AXIS_ALLOWANCE = 0.2;

for (const frame of FRAMES) {
  test(`frame ${frame} has each axis as long as the Linux headless frame`, (t) => {
    const native = readPng(join(nativeDir, `frame-${String(frame).padStart(4, '0')}.png`));
    for (const [axis, rgb] of AXES) {
      const expected = thinLinePixels(native, rgb, TOLERANCE);
      const drawn = thinLinePixels(webFrames[frame], rgb, TOLERANCE);
      t.diagnostic(`frame ${frame}, ${axis} axis: ${drawn} pixels, Linux ${expected}`);
      assert.ok(expected > 0, `frame ${frame}: the Linux frame has no ${axis} axis`);
      assert.ok(
        Math.abs(drawn - expected) <= AXIS_ALLOWANCE * expected,
        `frame ${frame}, ${axis} axis: ${drawn} pixels against ${expected} on Linux`,
      );
    }
  });
}

// Frames that differ in the browser must differ in the comparison too: frame 1 against 91
// fails the bound, so the bound can tell frames apart.
test('the comparison tells different frames apart', () => {
  const result = agreement(webFrames[1], webFrames[91], TOLERANCE);
  assert.ok(result.fraction < REQUIRED_FRACTION, `frames 1 and 91 agree ${result.fraction}`);
});
