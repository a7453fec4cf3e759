// Debian's Chromium for the web tests and the benchmark: headless, software WebGL through
// SwiftShader, nothing fetched from the network, a fresh profile each time. Pages come from
// scripts/libexec/web_server.mjs on 127.0.0.1.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.VESTRIMO_CHROMIUM ?? '/usr/bin/chromium';

// Launches Chromium; `extraArgs` for a caller's own switches, `screen` for the page's screen
// (Playwright's viewport, deviceScaleFactor, isMobile, hasTouch). Returns the context, the
// profile directory (which names this browser's processes) and close(), which also removes
// the profile.
export async function launchChromium(extraArgs = [], screen = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'vestrimo-chromium-'));
  const args = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    ...extraArgs,
  ];
  // The fresh profile goes in as launchPersistentContext's user data directory.
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM,
      headless: true,
      ignoreDefaultArgs: ['--headless'],
      args,
      viewport: { width: 1280, height: 720 },
      ...screen,
    });
  } catch (error) {
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  return {
    context,
    profile,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens `url` in a new page and records, from before the page's own scripts run, the errors
// it writes to its console, every uncaught error and the address of every request it makes.
export async function openPage(context, url, { beforeLoad } = {}) {
  const page = await context.newPage();
  const consoleErrors = [];
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      consoleErrors.push(message.text());
    }
  });
  page.on('pageerror', (error) => consoleErrors.push(String(error)));
  if (beforeLoad) {
    // A function with its argument, run in the page before any of its scripts.
    const [script, argument] = beforeLoad;
    await page.addInitScript(script, argument);
  }
  await page.goto(url);
  return { page, consoleErrors, requests };
}
