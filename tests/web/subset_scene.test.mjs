// The subset scene (tests/support/subset_scene.h) drawn in Chromium through our OpenGL 1.1 layer
// over WebGL 2, against the same scene drawn by Mesa's OpenGL 1.1 on Linux (subset-scene-png),
// at the same size and within the same bound as the demonstration's frames.
//
// What keeps the two apart, beyond single pixels the two rasterisers put one step apart: this
// Chromium's WebGL (ANGLE over SwiftShader) gives a segment drawn from B to A depths slightly
// different from the same segment drawn from A to B, so where two outlined triangles of
// different colours share an edge (each draws it, in opposite directions) the first one's
// colour shows through the second's in places. The layer hands the edges to WebGL as Mesa
// takes them; on Mesa's OpenGL ES the scene matches at 100 % (tests/gl11). (The
// same WebGL draws nothing of a segment with an end behind the eye, such as the scene's z
// axis; the layer clips those at the near plane itself.)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { serveDirectory } from '../../scripts/libexec/web_server.mjs';
import { launchChromium, openPage } from './support/browser.mjs';
import { SUBSET_SCENE_PNG, TEST_PAGE_DIR } from './support/paths.mjs';
import { REQUIRED_FRACTION, TOLERANCE, agreement, topRowFirst } from './support/pictures.mjs';
import { readPng } from './support/png.mjs';

const WIDTH = 640;
const HEIGHT = 480;

function readBackOnDraw(size) {
  window.Module = {
    arguments: size,
    onSubsetScene(gl) {
      const width = gl.drawingBufferWidth;
      const height = gl.drawingBufferHeight;
      const pixels = new Uint8Array(width * height * 4);
      gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      let text = '';
      for (let i = 0; i < pixels.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
      }
      window.subsetScene = { width, height, base64: btoa(text) };
    },
  };
}

let server;
let browser;
let workDir;

before(async () => {
  workDir = mkdtempSync(join(tmpdir(), 'vestrimo-subset-scene-'));
  server = await serveDirectory(TEST_PAGE_DIR);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (workDir) {
    rmSync(workDir, { recursive: true, force: true });
  }
});

test(`the subset scene at ${WIDTH}x${HEIGHT} equals Mesa's OpenGL 1.1 picture`, async (t) => {
  const reference = join(workDir, 'subset-scene.png');
  execFileSync(SUBSET_SCENE_PNG, [String(WIDTH), String(HEIGHT), reference]);
  const native = readPng(reference);

  const { page, consoleErrors } = await openPage(browser.context, `${server.url}subset_scene.html`, {
    beforeLoad: [readBackOnDraw, [String(WIDTH), String(HEIGHT)]],
  });
  await page.waitForFunction(() => window.subsetSceneExit !== undefined, null, { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.subsetSceneExit), 0,
               await page.locator('#errors').textContent());
  const drawn = await page.evaluate(() => window.subsetScene);
  assert.ok(drawn, 'the page drew no scene');
  const web = {
    width: drawn.width,
    height: drawn.height,
    rgba: topRowFirst(drawn.width, drawn.height, Buffer.from(drawn.base64, 'base64')),
  };
  assert.deepEqual(consoleErrors, []);

  const result = agreement(web, native, TOLERANCE);
  t.diagnostic(
    `subset scene: ${(result.fraction * 100).toFixed(3)} % of pixels within ${TOLERANCE}, ` +
      `${result.differing} beyond, largest difference ${result.largest}`,
  );
  assert.ok(result.fraction >= REQUIRED_FRACTION,
            `only ${(result.fraction * 100).toFixed(3)} % within ${TOLERANCE}`);
});
