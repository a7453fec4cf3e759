// The page on other screens: at devicePixelRatio 1, 1.5, 2 and 3 the canvas's drawing buffer
// holds the device pixels it covers and shows them sharp, at 2 the frames equal the Linux frames
// of twice the size; on narrow screens and phones the window is scaled to fit, with no sideways
// scrolling, a crisp canvas and a close box big enough to hit.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serveDirectory } from '../../scripts/libexec/web_server.mjs';
import { launchChromium } from './support/browser.mjs';
import { openDemo, readFrame } from './support/demo_page.mjs';
import { PAGE_DIR, SUBSET_SCENE_PNG } from './support/paths.mjs';
import { REQUIRED_FRACTION, TOLERANCE, agreement, thinLinePixels } from './support/pictures.mjs';
import { decodePng, readPng } from './support/png.mjs';

// The host control: 750 by 559 CSS pixels at every ratio.
const CANVAS = [750, 559];

let server;

before(async () => {
  server = await serveDirectory(PAGE_DIR);
});

after(async () => {
  await server?.close();
});

// Opens the demonstration on a screen of its own; returns the page, its console errors and
// close() for the browser.
async function openOn(screen, frames = []) {
  const browser = await launchChromium([], screen);
  try {
    const { page, consoleErrors } = await openDemo(browser.context, server.url, frames);
    await page.waitForFunction(() => window.vestrimoSwaps.length >= 2, null, { timeout: 30000 });
    return { page, consoleErrors, close: () => browser.close() };
  } catch (error) {
    await browser.close();
    throw error;
  }
}

function canvasGeometry(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return {
      buffer: [canvas.width, canvas.height],
      box: [box.width, box.height],
      ratio: window.devicePixelRatio,
    };
  });
}

describe('devicePixelRatio', () => {
  for (const ratio of [1, 1.5, 2, 3]) {
    test(`at ${ratio} the drawing buffer is the canvas's device pixels, and a screenshot shows the axes sharp`, async (t) => {
      const { page, consoleErrors, close } = await openOn({ deviceScaleFactor: ratio });
      try {
        const expected = CANVAS.map((size) => Math.round(size * ratio));
        const geometry = await canvasGeometry(page);
        assert.deepEqual(geometry.box, CANVAS);
        assert.deepEqual(geometry.buffer, expected);
        const shot = decodePng(await page.locator('#canvas').screenshot());
        t.diagnostic(`ratio ${ratio}: canvas screenshot ${shot.width}x${shot.height}`);
        assert.deepEqual([shot.width, shot.height], expected);
        // A blurred line has no pixel of its pure colour; a sharp one is that colour all along.
        const green = thinLinePixels(shot, [0, 255, 0], TOLERANCE);
        assert.ok(green >= 100, `only ${green} pure green line pixels at ratio ${ratio}`);
        assert.deepEqual(consoleErrors, []);
      } finally {
        await close();
      }
    });
  }

  // Frame 31 has turned the cube by 30 degrees, the turn subset-scene-png --demo draws.
  test('at 2 the frames equal the Linux frames of twice the size', async (t) => {
    const dir = mkdtempSync(join(tmpdir(), 'vestrimo-double-'));
    const { page, close } = await openOn({ deviceScaleFactor: 2 }, [31]);
    try {
      const [width, height] = CANVAS.map((size) => size * 2);
      execFileSync(SUBSET_SCENE_PNG, ['--demo', String(width), String(height), join(dir, 'demo.png')]);
      const native = readPng(join(dir, 'demo.png'));
      const frame = await readFrame(page, 31);
      assert.deepEqual([frame.width, frame.height], [width, height]);
      const result = agreement(frame, native, TOLERANCE);
      t.diagnostic(`${(result.fraction * 100).toFixed(3)} % within ${TOLERANCE}`);
      assert.ok(result.fraction >= REQUIRED_FRACTION, `only ${result.fraction} within ${TOLERANCE}`);
      const lines = thinLinePixels(frame, [0, 255, 0], TOLERANCE);
      const nativeLines = thinLinePixels(native, [0, 255, 0], TOLERANCE);
      assert.ok(Math.abs(lines - nativeLines) <= 0.2 * nativeLines, `${lines} against ${nativeLines}`);
    } finally {
      await close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe('narrow screens', () => {
  const screens = [
    { name: '320 wide', screen: { viewport: { width: 320, height: 640 } }, least: 24 },
    { name: '1024 x 768', screen: { viewport: { width: 1024, height: 768 } }, least: 24 },
    {
      name: 'a 390 x 844 phone at ratio 3',
      screen: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      least: 44,
    },
  ];
  for (const { name, screen, least } of screens) {
    test(`${name}: the window fits without sideways scrolling, its canvas crisp and its close box big enough`, async () => {
      const { page, consoleErrors, close } = await openOn(screen);
      try {
        const layout = await page.evaluate(() => {
          const rect = (id) => document.getElementById(id).getBoundingClientRect();
          const root = document.scrollingElement;
          return {
            scrolls: root.scrollWidth > root.clientWidth,
            viewport: window.innerWidth,
            window: rect('vestrimo-window').right,
            close: rect('vestrimo-close'),
          };
        });
        assert.equal(layout.scrolls, false);
        assert.ok(layout.window <= layout.viewport, `window ends at ${layout.window} of ${layout.viewport}`);
        assert.ok(layout.close.right <= layout.viewport);
        assert.ok(layout.close.width >= least && layout.close.height >= least,
                  `close box ${layout.close.width} x ${layout.close.height}`);
        const geometry = await canvasGeometry(page);
        for (let i = 0; i < 2; ++i) {
          assert.ok(Math.abs(geometry.buffer[i] - geometry.box[i] * geometry.ratio) <= 1,
                    `buffer ${geometry.buffer} for a box of ${geometry.box} at ${geometry.ratio}`);
        }
        assert.deepEqual(consoleErrors, []);
      } finally {
        await close();
      }
    });
  }

  test('on the phone, the status line names the close box, and tapping it ends the program', async () => {
    const { page, close } = await openOn(screens[2].screen);
    try {
      const status = await page.locator('#vestrimo-status').textContent();
      assert.match(status, /close box/);
      assert.doesNotMatch(status, /Esc/);
      await page.tap('#vestrimo-close');
      await page.waitForFunction(() => document.getElementById('vestrimo-status').dataset.exitStatus === '0');
      assert.equal(await page.locator('#vestrimo-window').isHidden(), true);
    } finally {
      await close();
    }
  });
});
