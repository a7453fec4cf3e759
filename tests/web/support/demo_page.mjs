// The demonstration's page with a frame hook: frames named in advance are read back from the
// drawing buffer at their SwapBuffers (Module.onVestrimoFrame), before the browser shows them,
// so each is exactly the frame of that number. Every swap's time is kept as well.
import { topRowFirst } from './pictures.mjs';
import { openPage } from './browser.mjs';

function installHook(wanted) {
  const keep = new Set(wanted);
  window.vestrimoFrames = {};
  window.vestrimoSwaps = [];
  window.Module = {
    onVestrimoFrame(frame, gl) {
      window.vestrimoSwaps.push(performance.now());
      if (!keep.has(frame)) {
        return;
      }
      const width = gl.drawingBufferWidth;
      const height = gl.drawingBufferHeight;
      const pixels = new Uint8Array(width * height * 4);
      gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      let text = '';
      for (let i = 0; i < pixels.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
      }
      window.vestrimoFrames[frame] = { width, height, base64: btoa(text) };
    },
  };
}

// Opens the page with the hook for `frames` (numbers from 1).
export async function openDemo(context, url, frames = []) {
  return openPage(context, url, { beforeLoad: [installHook, frames] });
}

// Waits until frame `frame` has been read back and returns it, rows top first.
export async function readFrame(page, frame, timeout = 60000) {
  await page.waitForFunction((n) => window.vestrimoFrames?.[n] !== undefined, frame, {
    timeout,
  });
  const { width, height, base64 } = await page.evaluate((n) => window.vestrimoFrames[n], frame);
  return { width, height, rgba: topRowFirst(width, height, Buffer.from(base64, 'base64')) };
}

// How many frames the page has presented.
export function swapCount(page) {
  return page.evaluate(() => window.vestrimoSwaps.length);
}

// Runs in the page, after the frame hook: counts the program's turns in
// window.vestrimoTurns. The program sets Module.vestrimoWake afresh each time it waits for
// its next message or timer (platform/web/web_page.cpp), so a turn is one timer message,
// one frame counted, whether or not the frame could be shown.
export function countProgramTurns() {
  window.Module ??= {};
  window.vestrimoTurns = 0;
  let wake = null;
  Object.defineProperty(window.Module, 'vestrimoWake', {
    configurable: true,
    get: () => wake,
    set: (value) => {
      if (value) {
        window.vestrimoTurns += 1;
      }
      wake = value;
    },
  });
}

// Waits until the program has taken `count` turns after the `since`-th.
export async function waitForProgramTurns(page, since, count) {
  await page.waitForFunction(([from, n]) => window.vestrimoTurns >= from + n, [since, count]);
}

// Waits for `count` frames of the page's own (requestAnimationFrame): the browser has gone on
// drawing, so whatever the program had to show meanwhile would be there.
export async function waitForPageFrames(page, count) {
  await page.evaluate(
    (n) =>
      new Promise((resolve) => {
        let left = n;
        const tick = () => (--left <= 0 ? resolve() : requestAnimationFrame(tick));
        requestAnimationFrame(tick);
      }),
    count,
  );
}
