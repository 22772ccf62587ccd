// Headless Chromium with software WebGL 2, and a page that records everything that went wrong on it.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { chromium } from 'playwright-core';

export const phone = { width: 390, height: 844, deviceScaleFactor: 3 };

function findChromium() {
  const chosen = process.env.GRIDEATER_CHROMIUM;
  if (chosen) {
    if (!existsSync(chosen)) {
      throw new Error(`GRIDEATER_CHROMIUM=${chosen} does not exist`);
    }
    return chosen;
  }
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not on PATH; try the next name
    }
  }
  throw new Error('no chromium on PATH; install Debian\'s chromium or set GRIDEATER_CHROMIUM');
}

export async function launchBrowser() {
  const args = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    // A hidden headless page would otherwise get its frames throttled.
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
  ];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  // Each launch gets a fresh temporary profile.
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

// A phone-shaped touch context, or a landscape one when asked.
export async function openContext(browser, { landscape = false, deviceScaleFactor = phone.deviceScaleFactor } = {}) {
  const viewport = landscape ? { width: phone.height, height: phone.width } : { width: phone.width, height: phone.height };
  return browser.newContext({
    viewport,
    deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
  });
}

// A page whose console lines, errors and failed requests are kept for the test to check.
export async function openPage(context) {
  const page = await context.newPage();
  const record = { lines: [], warnings: [], problems: [] };
  page.on('console', (message) => {
    record.lines.push(message.text());
    if (message.type() === 'error') {
      record.problems.push(`console error: ${message.text()}`);
    } else if (message.type() === 'warning') {
      record.warnings.push(message.text());
    }
  });
  page.on('pageerror', (error) => record.problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => record.problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`));
  page.on('response', (response) => {
    if (response.status() >= 400) {
      record.problems.push(`HTTP ${response.status()}: ${response.url()}`);
    }
  });
  return { page, record };
}

// The game's own state line, e.g. "screen=UIMainMenu level=1 id=1 coins=0", parsed into fields.
export async function gameState(page) {
  const line = await page.evaluate(() => window.grideater?.state?.() ?? '');
  return Object.fromEntries(line.split(' ').filter(Boolean).map((field) => field.split('=')));
}

export async function waitForScreen(page, screen, timeout) {
  await page.waitForFunction(
    (wanted) => (window.grideater?.state?.() ?? '').split(' ').includes(`screen=${wanted}`),
    screen,
    { timeout, polling: 100 },
  );
}

// The page's next animation frame: input paced by frames reaches the game as a real finger's does,
// however slowly software rendering draws.
export async function nextFrame(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

// One finger through the browser's own touch events: down on the first point, through the others one
// frame apart, and up after the last one has been seen.
export async function touchPath(page, points) {
  const session = await page.context().newCDPSession(page);
  const touch = (type, point) =>
    session.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y }] : [] });
  await touch('touchStart', points[0]);
  await nextFrame(page);
  for (const point of points.slice(1)) {
    await touch('touchMove', point);
    await nextFrame(page);
  }
  await nextFrame(page);
  await touch('touchEnd');
  await nextFrame(page);
  await session.detach();
}
