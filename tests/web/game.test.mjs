// The web build in headless Chromium on a phone-shaped touch screen.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { gameState, launchBrowser, openContext, openPage, phone, touchPath, waitForScreen } from './support/browser.mjs';
import { analyseScreenshot } from './support/image.mjs';
import { startServer } from './support/server.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(process.env.GRIDEATER_WEB_SITE ?? join(repository, 'build/web/site'));
const screenshots = join(repository, 'build/web/screenshots');
// Software WebGL on a small CI machine is slow to start and to draw.
const loadTimeout = 90_000;

let server;
let browser;

before(async () => {
  if (!existsSync(join(site, 'index.html'))) {
    throw new Error(`no web build in ${site}: run ./scripts/web.sh --build first`);
  }
  server = await startServer(site);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openGame(context, address = server.url) {
  const opened = await openPage(context);
  await opened.page.goto(address);
  await waitForScreen(opened.page, 'UIMainMenu', loadTimeout);
  return opened;
}

function assertNoProblems(record) {
  assert.deepEqual(record.problems, [], `the page reported problems:\n${record.problems.join('\n')}`);
}

// Screenshot pixels are device pixels; touches are in CSS pixels.
async function playButton(page) {
  const look = await analyseScreenshot(browser, await page.screenshot());
  assert.ok(look.green && look.green.count > 1000, 'the menu shows no green PLAY button');
  return { x: look.green.x / phone.deviceScaleFactor, y: look.green.y / phone.deviceScaleFactor };
}

// Points from one place to another in short steps, as a moving finger reports them.
function line(from, to, steps) {
  return Array.from({ length: steps + 1 }, (_, i) => ({
    x: from.x + ((to.x - from.x) * i) / steps,
    y: from.y + ((to.y - from.y) * i) / steps,
  }));
}

// A drag from the eater to the middle of the white cubes left on the board, then round them.
async function sweepTowardsCubes(page) {
  const look = await analyseScreenshot(browser, await page.screenshot());
  if (!look.orange || !look.white) {
    await page.waitForTimeout(200);
    return;
  }
  const scale = phone.deviceScaleFactor;
  const eater = { x: look.orange.x / scale, y: look.orange.y / scale };
  const cubes = { x: look.white.x / scale, y: look.white.y / scale };
  const round = [-1, 1, 1, -1, -1].map((side, i) => ({ x: cubes.x + side * 40, y: cubes.y + (i < 2 ? -40 : 40) }));
  const points = line(eater, cubes, 8);
  let from = cubes;
  for (const to of [...round, cubes]) {
    points.push(...line(from, to, 3).slice(1));
    from = to;
  }
  await touchPath(page, points);
}

test('the menu comes up with no error, and a tap on PLAY and a touch drag win the first level', async () => {
  const context = await openContext(browser);
  try {
    const { page, record } = await openGame(context);
    const { screen, level, coins } = await gameState(page);
    assert.deepEqual({ screen, level, coins }, { screen: 'UIMainMenu', level: '1', coins: '0' });
    const play = await playButton(page);
    await touchPath(page, [play]);
    await waitForScreen(page, 'UIGame', 20_000);
    // Sweeps until the level is won: a slow software renderer may need many more than a phone would.
    const deadline = Date.now() + 240_000;
    while ((await gameState(page)).screen === 'UIGame' && Date.now() < deadline) {
      await sweepTowardsCubes(page);
    }
    await waitForScreen(page, 'UIWin', 20_000);
    assertNoProblems(record);
  } finally {
    await context.close();
  }
});

test('the bot wins levels 1 to 6 and a reload resumes on level 7 with the same coins', async () => {
  const context = await openContext(browser);
  try {
    const { page, record } = await openPage(context);
    await page.goto(`${server.url}?autoplay&levels=6&seed=1&speed=4`);
    const levelLines = () => record.lines.filter((line) => /^level=\d+ id=\S+ result=/.test(line));
    const deadline = Date.now() + 600_000;
    while (levelLines().length < 6 && Date.now() < deadline) {
      await page.waitForTimeout(250);
    }
    const lines = levelLines();
    assert.equal(lines.length, 6, `the bot printed ${lines.length} level lines:\n${record.lines.join('\n')}`);
    lines.forEach((line, index) => {
      assert.match(line, new RegExp(`^level=${index + 1} id=${index + 1} result=won `));
    });
    const coins = lines[5].match(/ coins=(\d+)/)[1];
    await page.waitForFunction(() => / level=7 /.test(window.grideater.state()), null, { timeout: 30_000 });
    assert.equal((await gameState(page)).coins, coins);

    await page.goto(server.url);
    await waitForScreen(page, 'UIMainMenu', loadTimeout);
    const resumed = await gameState(page);
    assert.equal(resumed.level, '7');
    assert.equal(resumed.coins, coins);
    assertNoProblems(record);
  } finally {
    await context.close();
  }
});

test('after a first visit the game opens and plays with the server down', async () => {
  // A server of its own, so taking it down leaves the other tests theirs.
  const ownServer = await startServer(site);
  const context = await openContext(browser);
  let serverUp = true;
  try {
    const { page, record } = await openGame(context, ownServer.url);
    // Offline play needs the worker in control and the page's own copy of the wasm and the data.
    await page.waitForFunction(
      async () => {
        if (!navigator.serviceWorker.controller) {
          return false;
        }
        const cached = await Promise.all(['grideater.wasm', 'grideater.data'].map((name) => caches.match(name)));
        return cached.every(Boolean);
      },
      null,
      { timeout: 30_000, polling: 250 },
    );
    await ownServer.close();
    serverUp = false;

    await page.reload();
    await waitForScreen(page, 'UIMainMenu', loadTimeout);
    await page.goto(`${ownServer.url}?autoplay&levels=1&seed=1&speed=4`);
    const won = () => record.lines.some((line) => /^level=1 id=1 result=won /.test(line));
    const deadline = Date.now() + 240_000;
    while (!won() && Date.now() < deadline) {
      await page.waitForTimeout(250);
    }
    assert.ok(won(), `offline, the bot did not win level 1:\n${record.lines.join('\n')}`);
    assertNoProblems(record);
  } finally {
    await context.close();
    if (serverUp) {
      await ownServer.close();
    }
  }
});

test('the menu and play fill the screen in portrait and in landscape', async () => {
  mkdirSync(screenshots, { recursive: true });
  const looks = {};
  for (const orientation of ['portrait', 'landscape']) {
    const context = await openContext(browser, { landscape: orientation === 'landscape' });
    try {
      const { page, record } = await openGame(context);
      await page.waitForTimeout(1000);
      const menu = await page.screenshot();
      const play = await playButton(page);
      await touchPath(page, [play]);
      await waitForScreen(page, 'UIGame', 20_000);
      await page.waitForTimeout(1000);
      const game = await page.screenshot();
      for (const [name, png] of [['menu', menu], ['play', game]]) {
        writeFileSync(join(screenshots, `${name}-${orientation}.png`), png);
        looks[`${name}-${orientation}`] = await analyseScreenshot(browser, png);
      }
      assertNoProblems(record);
    } finally {
      await context.close();
    }
  }
  const size = (width, height) => ({ width: width * phone.deviceScaleFactor, height: height * phone.deviceScaleFactor });
  for (const [name, look] of Object.entries(looks)) {
    const expected = name.endsWith('portrait') ? size(phone.width, phone.height) : size(phone.height, phone.width);
    assert.deepEqual({ width: look.width, height: look.height }, expected, `${name} has the wrong size`);
    // A lit, textured board with a UI on it has thousands of colours; a blank or flat canvas has a handful.
    assert.ok(look.colours >= 500, `${name} has only ${look.colours} colours`);
  }
  for (const screen of ['menu', 'play']) {
    const ratio = looks[`${screen}-landscape`].colours / looks[`${screen}-portrait`].colours;
    assert.ok(ratio > 0.25 && ratio < 4, `${screen} has ${ratio.toFixed(2)} times the colours in landscape`);
  }
});
