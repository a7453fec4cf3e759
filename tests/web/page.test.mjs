// The demonstration's page in Chromium: what it shows on loading, how the program ends, what
// a browser without WebGL 2 is told, and what a screen reader and a keyboard find.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { serveDirectory } from '../../scripts/libexec/web_server.mjs';
import { launchChromium, openPage } from './support/browser.mjs';
import { openDemo, swapCount, waitForPageFrames } from './support/demo_page.mjs';
import { PAGE_DIR } from './support/paths.mjs';
import { decodePng } from './support/png.mjs';

// The end as a visitor reads it: no exit status, and a way to start again right there.
async function assertEndedNormally(page) {
  await page.waitForFunction(() => document.getElementById('vestrimo-status').dataset.exitStatus !== undefined);
  assert.equal(await page.locator('#vestrimo-status').getAttribute('data-exit-status'), '0');
  const status = await page.locator('#vestrimo-status').textContent();
  assert.match(status, /Vestrimo has ended\./);
  assert.doesNotMatch(status, /status \d/);
  assert.equal(await page.getByRole('button', { name: 'Start it again' }).isVisible(), true);
  assert.equal(await page.locator('#vestrimo-window').isHidden(), true);
}

let server;
let browser;

before(async () => {
  server = await serveDirectory(PAGE_DIR);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// The page has drawn `frames` frames.
async function waitForFrames(page, frames) {
  await page.waitForFunction((n) => window.vestrimoSwaps.length >= n, frames, { timeout: 30000 });
}

describe('loading', () => {
  test('the page runs without console errors, titled, with its icons, all from its server', async () => {
    const { page, consoleErrors, requests } = await openDemo(browser.context, server.url);
    await waitForFrames(page, 5);
    assert.deepEqual(consoleErrors, []);
    assert.deepEqual(requests.filter((url) => !url.startsWith(server.url)), []);
    for (const file of ['', 'index.js', 'index.wasm']) {
      assert.ok(requests.includes(server.url + file), `${file || 'the page'} was not loaded`);
    }
    assert.equal(await page.title(), 'Vestrimo');
    assert.equal(await page.locator('#vestrimo-caption').textContent(), 'Vestrimo');
    assert.match(await page.locator('#vestrimo-status').textContent(), /running/);

    const icons = await page.$$eval('link[rel="icon"]', (links) =>
      links.map((link) => ({ href: link.href, sizes: link.sizes.value, type: link.type })),
    );
    assert.deepEqual(
      icons.map((icon) => icon.sizes),
      ['16x16', '32x32', '48x48', '256x256'],
    );
    for (const icon of icons) {
      const response = await page.request.get(icon.href);
      assert.equal(response.status(), 200, icon.href);
      assert.equal(response.headers()['content-type'], 'image/png', icon.href);
      const png = decodePng(await response.body());
      assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.href);
      assert.equal(icon.type, 'image/png');
    }
    await page.close();
  });

  // The page starts compiling the layer's shader program while the program loads; the layer
  // keeps it only if it is its own (the same text, the same attribute places), else it
  // quietly makes another and the head start is lost.
  test('the program draws with the shader program the page started while it loaded', async () => {
    const watchEarlyProgram = () => {
      window.Module = {
        onVestrimoFrame(frame, gl) {
          if (frame === 1) {
            const inUse = gl.getParameter(gl.CURRENT_PROGRAM);
            window.vestrimoDrewWithStarted = inUse !== null && inUse === window.vestrimoStarted;
          }
        },
      };
      let early = null;
      Object.defineProperty(window.Module, 'vestrimoEarlyProgram', {
        configurable: true,
        get: () => early,
        set: (program) => {
          window.vestrimoStarted ??= program;
          early = program;
        },
      });
    };
    const { page, consoleErrors } = await openPage(browser.context, server.url, {
      beforeLoad: [watchEarlyProgram],
    });
    await page.waitForFunction(() => window.vestrimoDrewWithStarted !== undefined, null, {
      timeout: 30000,
    });
    assert.equal(await page.evaluate(() => window.vestrimoStarted instanceof WebGLProgram), true);
    assert.equal(await page.evaluate(() => window.vestrimoDrewWithStarted), true);
    assert.deepEqual(consoleErrors, []);
    await page.close();
  });

  // Dialog template 102: 751 by 358 dialog units, the host control 500 by 344 at 7, 7; with
  // the 6 by 13 base units of 96 DPI (MulDiv(units, base, 4 or 8), rounded) on Linux.
  test('the window and its canvas have the template geometry of the desktop', async () => {
    const { page } = await openDemo(browser.context, server.url);
    await waitForFrames(page, 1);
    const geometry = await page.evaluate(() => {
      const client = document.getElementById('vestrimo-client').getBoundingClientRect();
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return {
        client: [client.width, client.height],
        canvasAt: [box.left - client.left, box.top - client.top],
        canvasBox: [box.width, box.height],
        drawingBuffer: [canvas.width, canvas.height],
      };
    });
    assert.deepEqual(geometry, {
      client: [1127, 582],
      canvasAt: [11, 11],
      canvasBox: [750, 559],
      drawingBuffer: [750, 559],
    });
    await page.close();
  });
});

describe('running', () => {
  // The modal loop waits by returning to the browser: a task the page queues runs between
  // every two frames. A loop that blocked the thread would starve it.
  test('the browser\'s thread is free between frames', async () => {
    const { page, consoleErrors } = await openDemo(browser.context, server.url);
    await waitForFrames(page, 2);
    const ticksAtFrames = await page.evaluate(
      () =>
        new Promise((resolve) => {
          let ticks = 0;
          const tick = () => {
            ++ticks;
            setTimeout(tick, 0);
          };
          tick();
          const seen = [];
          const frame = window.Module.onVestrimoFrame;
          window.Module.onVestrimoFrame = (n, gl) => {
            frame(n, gl);
            seen.push(ticks);
            if (seen.length === 10) {
              resolve(seen);
            }
          };
        }),
    );
    for (let i = 1; i < ticksAtFrames.length; ++i) {
      assert.ok(ticksAtFrames[i] > ticksAtFrames[i - 1], `no task ran between frames: ${ticksAtFrames}`);
    }
    assert.deepEqual(consoleErrors, []);
    await page.close();
  });
});

describe('ending', () => {
  const ways = [
    { name: 'Esc', end: (page) => page.keyboard.press('Escape') },
    { name: 'Enter (the dialog\'s OK)', end: (page) => page.keyboard.press('Enter') },
    { name: 'the close box', end: (page) => page.click('#vestrimo-close') },
  ];
  for (const way of ways) {
    test(`${way.name} ends the program, and the page says so`, async () => {
      const { page, consoleErrors } = await openDemo(browser.context, server.url);
      await waitForFrames(page, 3);
      await way.end(page);
      await assertEndedNormally(page);
      // No frame follows the end: ten of the page's own frames, four of the program's periods.
      const frames = await swapCount(page);
      await waitForPageFrames(page, 10);
      assert.equal(await swapCount(page), frames);
      assert.deepEqual(consoleErrors, []);
      await page.close();
    });
  }
});

describe('a browser without WebGL 2', () => {
  // Settings that turn WebGL 2 off: the canvas gives no context; or the browser has none at all.
  function noContext() {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  }
  function noWebGL2() {
    delete window.WebGL2RenderingContext;
  }

  for (const [name, setUp] of [['gives no context', noContext], ['has no WebGL 2', noWebGL2]]) {
    test(`that ${name} is told what to do, without exit status or reload`, async () => {
      const { page, consoleErrors } = await openPage(browser.context, server.url, { beforeLoad: [setUp] });
      await page.waitForFunction(() => document.getElementById('vestrimo-status').dataset.state === 'no-webgl');
      const status = await page.locator('#vestrimo-status').textContent();
      assert.match(status, /no WebGL 2/);
      assert.match(status, /another browser/);
      assert.match(status, /hardware/);
      assert.doesNotMatch(status, /exit status|reload/i);
      assert.equal(await page.locator('#vestrimo-window').isHidden(), true);
      // The message stays, whatever the program does after.
      await page.keyboard.press('Escape');
      await waitForPageFrames(page, 10);
      assert.equal(await page.locator('#vestrimo-status').getAttribute('data-state'), 'no-webgl');
      assert.deepEqual(consoleErrors, []);
      await page.close();
    });
  }
});

describe('accessibility', () => {
  test('a labelled dialog, a described picture and a live status line', async () => {
    const { page } = await openDemo(browser.context, server.url);
    await waitForFrames(page, 1);
    assert.equal(await page.getByRole('dialog', { name: 'Vestrimo' }).count(), 1);
    const picture = page.getByRole('img', { name: /cube.*axis.*dark blue/ });
    assert.equal(await picture.count(), 1);
    const status = page.getByRole('status');
    assert.match(await status.textContent(), /running/);
    assert.equal(await status.getAttribute('aria-live'), 'polite');
    await page.close();
  });

  test('with the keyboard alone, Tab reaches the close box and Space ends the program', async () => {
    const { page } = await openDemo(browser.context, server.url);
    await waitForFrames(page, 2);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'vestrimo-close');
    await page.keyboard.press('Space');
    await assertEndedNormally(page);
    await page.close();
  });
});
