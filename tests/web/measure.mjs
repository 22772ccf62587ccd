// Measures the web build in headless Chromium on the phone viewport and prints the figures:
//   the gzip bytes a first visit downloads (everything served until the menu is up and settled),
//   the time from opening the page to the first frame that takes input (the menu),
//   and the game's own CPU time per frame while the bot plays: the CPU time of the page's main thread,
//   where the wasm runs (the software rasteriser runs in the GPU process and is not counted; a busy
//   machine does not inflate it as it does the wall-clock script time printed beside it).
// Usage: node measure.mjs [--seconds N] [--scale S] [--profile N] [--trace] [--gl-calls] [--wasm-calls]
//        [--against DIR [--rounds N]]
//        (after ./scripts/web.sh --build)
// --profile N also samples the main thread while the bot plays and prints the N functions with the most
// self time (wasm functions carry names in a build configured with -DGRIDEATER_WEB_PROFILING=ON).
// --trace records the main thread's trace events instead and splits its time per frame into the game's
// frame, its sound callbacks and the browser's own work (style, paint, commit).
// --gl-calls counts the WebGL calls the game makes per frame while it plays, by name (the counting
// costs time of its own, so the CPU figure of such a run reads high); --wasm-calls counts the calls out of
// the wasm into its JS glue the same way.
// --against DIR [--rounds N] plays this site and the one in DIR by turns, N rounds (default 5), and
// prints the CPU time per frame of each: a before and after under the same load. Against tests/web/floor
// (a page that only clears a WebGL 2 canvas at every frame) it shows what the browser costs any such page.
// The frame is measured at device scale S (default 1): at the phone's 3 the software rasteriser draws so
// few frames a second that each one carries many of the game's fixed steps.
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openContext, openPage, waitForScreen } from './support/browser.mjs';
import { startServer } from './support/server.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(process.env.GRIDEATER_WEB_SITE ?? join(repository, 'build/web/site'));
const secondsArg = process.argv.indexOf('--seconds');
const playSeconds = secondsArg > 0 ? Number(process.argv[secondsArg + 1]) : 10;
const scaleArg = process.argv.indexOf('--scale');
const playScale = scaleArg > 0 ? Number(process.argv[scaleArg + 1]) : 1;
const profileArg = process.argv.indexOf('--profile');
const profileTop = profileArg > 0 ? Number(process.argv[profileArg + 1]) : 0;
const tracing = process.argv.includes('--trace');
const countingGl = process.argv.includes('--gl-calls');
const countingImports = process.argv.includes('--wasm-calls');
const againstArg = process.argv.indexOf('--against');
const against = againstArg > 0 ? resolve(process.argv[againstArg + 1]) : null;
const roundsArg = process.argv.indexOf('--rounds');
const rounds = roundsArg > 0 ? Number(process.argv[roundsArg + 1]) : 5;
if (!existsSync(join(site, 'index.html'))) {
  console.error(`no web build in ${site}: run ./scripts/web.sh --build first`);
  process.exit(1);
}

const server = await startServer(site);
const browser = await launchBrowser();

async function firstVisit() {
  const context = await openContext(browser);
  const { page } = await openPage(context);
  server.requests.length = 0;
  await page.goto(server.url);
  const ready = await page.waitForFunction(
    () => (window.grideater?.state?.() ?? '').includes('screen=UIMainMenu') && performance.now(),
    null,
    { polling: 'raf', timeout: 120_000 },
  );
  const interactiveMs = await ready.jsonValue();
  // Let the service worker finish caching the site for offline play: that is part of a first visit too.
  await page.waitForTimeout(3000);
  const bytes = server.requests.reduce((sum, entry) => sum + entry.bytes, 0);
  const files = new Map();
  for (const entry of server.requests) {
    files.set(entry.path, (files.get(entry.path) ?? 0) + entry.bytes);
  }
  await context.close();
  return { interactiveMs, bytes, files };
}

async function playingFrame(url = server.url) {
  const context = await openContext(browser, { deviceScaleFactor: playScale });
  // Frames are counted as the game asks for them: a callback of the measurement's own at every frame
  // would be timed as part of the page's main thread (about 0.05-0.09 ms a frame).
  await context.addInitScript(() => {
    window.__frames = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.__frames += 1;
      return request(callback);
    };
  });
  if (countingGl) {
    await context.addInitScript(() => {
      window.__glCalls = {};
      const methods = WebGL2RenderingContext.prototype;
      for (const name of Object.getOwnPropertyNames(methods)) {
        const original = Object.getOwnPropertyDescriptor(methods, name).value;
        if (typeof original === 'function' && name !== 'constructor') {
          methods[name] = function (...args) {
            window.__glCalls[name] = (window.__glCalls[name] ?? 0) + 1;
            return original.apply(this, args);
          };
        }
      }
    });
  }
  if (countingImports) {
    // Wraps every function the wasm imports from its JS glue, before the game instantiates it.
    await context.addInitScript(() => {
      window.__importCalls = {};
      const instantiate = WebAssembly.instantiate;
      WebAssembly.instantiate = (bytes, imports) => {
        for (const [space, functions] of Object.entries(imports ?? {})) {
          for (const [name, value] of Object.entries(functions)) {
            if (typeof value === 'function') {
              const key = value.name || `${space}.${name}`;
              functions[name] = (...args) => {
                window.__importCalls[key] = (window.__importCalls[key] ?? 0) + 1;
                return value(...args);
              };
            }
          }
        }
        return instantiate(bytes, imports);
      };
    });
  }
  const { page } = await openPage(context);
  await page.goto(`${url}?autoplay&levels=30&seed=1`);
  await waitForScreen(page, 'UIGame', 120_000);
  await page.waitForTimeout(2000);
  const session = await context.newCDPSession(page);
  await session.send('Performance.enable');
  const sample = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    const value = (name) => metrics.find((metric) => metric.name === name).value;
    return {
      thread: value('ThreadTime'),
      script: value('ScriptDuration'),
      frames: await page.evaluate(() => window.__frames),
      glCalls: await page.evaluate(() => ({ ...(window.__glCalls ?? {}) })),
      importCalls: await page.evaluate(() => ({ ...(window.__importCalls ?? {}) })),
    };
  };
  if (profileTop > 0) {
    await session.send('Profiler.enable');
    await session.send('Profiler.setSamplingInterval', { interval: 100 });
    await session.send('Profiler.start');
  }
  if (tracing) {
    await browser.startTracing(page, { categories: ['devtools.timeline', 'toplevel'] });
  }
  const start = await sample();
  await page.waitForTimeout(playSeconds * 1000);
  const end = await sample();
  const trace = tracing ? JSON.parse((await browser.stopTracing()).toString()) : null;
  const profile = profileTop > 0 ? (await session.send('Profiler.stop')).profile : null;
  await context.close();
  const frames = end.frames - start.frames;
  const glCalls = Object.keys(end.glCalls)
    .map((name) => [name, (end.glCalls[name] - (start.glCalls[name] ?? 0)) / frames])
    .filter(([, perFrame]) => perFrame > 0)
    .sort((a, b) => b[1] - a[1]);
  const importCalls = Object.keys(end.importCalls)
    .map((name) => [name, (end.importCalls[name] - (start.importCalls[name] ?? 0)) / frames])
    .filter(([, perFrame]) => perFrame > 0)
    .sort((a, b) => b[1] - a[1]);
  return {
    glCalls,
    importCalls,
    profile,
    trace,
    frames,
    fps: frames / playSeconds,
    cpuMsPerFrame: ((end.thread - start.thread) * 1000) / frames,
    scriptMsPerFrame: ((end.script - start.script) * 1000) / frames,
  };
}

// Self time of each function over the profile, in ms per frame, the largest first.
function selfTimes(profile, frames) {
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const totals = new Map();
  profile.samples.forEach((id, index) => {
    const frame = nodes.get(id).callFrame;
    const file = frame.url ? frame.url.split('/').pop() : '';
    const name = `${frame.functionName || '(anonymous)'} ${file}`.trim();
    totals.set(name, (totals.get(name) ?? 0) + (profile.timeDeltas[index] ?? 0));
  });
  return [...totals].sort((a, b) => b[1] - a[1]).map(([name, micros]) => [name, micros / 1000 / frames]);
}

// Thread time of the renderer's main thread over the trace, per frame: the page's script calls by
// function (the game's main loop, its sound callback) and everything else at the top level.
function threadSplit(trace, frames) {
  const events = trace.traceEvents ?? trace;
  const main = new Set(
    events
      .filter((event) => event.ph === 'M' && event.name === 'thread_name' && event.args.name === 'CrRendererMain')
      .map((event) => `${event.pid}:${event.tid}`),
  );
  const spans = events
    .filter((event) => event.ph === 'X' && main.has(`${event.pid}:${event.tid}`))
    .sort((a, b) => a.ts - b.ts);
  const parts = new Map();
  // Self time by event name outside the script calls: what the browser's own share is made of.
  const own = new Map();
  const open = [];
  let topLevel = 0;
  let end = 0;
  for (const event of spans) {
    const time = event.tdur ?? event.dur;
    while (open.length > 0 && event.ts >= open[open.length - 1].ts + open[open.length - 1].dur) {
      open.pop();
    }
    const parent = open[open.length - 1];
    const inScript = open.some((outer) => outer.name === 'FunctionCall');
    if (parent && !inScript) {
      own.set(parent.name, (own.get(parent.name) ?? 0) - time);
    }
    if (!inScript && event.name !== 'FunctionCall') {
      own.set(event.name, (own.get(event.name) ?? 0) + time);
    }
    open.push(event);
    if (event.ts >= end) {
      topLevel += time;
      end = event.ts + event.dur;
    }
    if (event.name === 'FunctionCall') {
      const name = event.args?.data?.functionName || '(anonymous)';
      parts.set(name, (parts.get(name) ?? 0) + time);
    }
  }
  const scripts = [...parts.values()].reduce((sum, time) => sum + time, 0);
  parts.set('(the browser: style, paint, commit, tasks)', topLevel - scripts);
  const perFrame = (map) => [...map].sort((a, b) => b[1] - a[1]).map(([name, micros]) => [name, micros / 1000 / frames]);
  return { parts: perFrame(parts), own: perFrame(own) };
}

// Plays this site and the other one by turns, so that both meet the same load, and prints each
// one's CPU time per frame: the way to tell a change from a busy machine.
async function compare() {
  const other = await startServer(against);
  const runs = { this: [], other: [] };
  try {
    for (let round = 0; round < rounds; ++round) {
      for (const [name, url] of round % 2 === 0 ? [['this', server.url], ['other', other.url]] : [['other', other.url], ['this', server.url]]) {
        const play = await playingFrame(url);
        runs[name].push(play);
        console.log(`  round ${round + 1} ${name.padEnd(5)}  ${play.cpuMsPerFrame.toFixed(2)} ms at ${play.fps.toFixed(1)} fps`);
      }
    }
  } finally {
    await other.close();
  }
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  for (const [name, folder] of [['this', site], ['other', against]]) {
    const cpu = runs[name].map((play) => play.cpuMsPerFrame);
    const fps = runs[name].map((play) => play.fps);
    console.log(
      `${name.padEnd(5)} ${folder}: CPU per frame median ${median(cpu).toFixed(2)} ms ` +
        `(${Math.min(...cpu).toFixed(2)}-${Math.max(...cpu).toFixed(2)}), median ${median(fps).toFixed(1)} fps`,
    );
  }
}

try {
  if (against) {
    if (!existsSync(join(against, 'index.html'))) {
      throw new Error(`--against ${against}: no index.html there`);
    }
    await compare();
  } else {
    await report();
  }
} finally {
  await browser.close();
  await server.close();
}

async function report() {
  const visit = await firstVisit();
  const play = await playingFrame();
  const mib = (bytes) => (bytes / (1024 * 1024)).toFixed(2);
  console.log('first visit, gzip:');
  for (const [path, bytes] of [...visit.files].sort((a, b) => b[1] - a[1])) {
    console.log(`  ${String(bytes).padStart(10)}  ${path}`);
  }
  console.log(`bytes a first visit downloads (gzip): ${visit.bytes} (${mib(visit.bytes)} MiB)`);
  console.log(`page open to first interactive frame: ${(visit.interactiveMs / 1000).toFixed(2)} s`);
  console.log(
    `game CPU time per frame while playing: ${play.cpuMsPerFrame.toFixed(2)} ms ` +
      `(device scale ${playScale}, ${play.frames} frames at ${play.fps.toFixed(1)} fps; wall-clock script time ${play.scriptMsPerFrame.toFixed(2)} ms)`,
  );
  if (countingGl) {
    const total = play.glCalls.reduce((sum, [, perFrame]) => sum + perFrame, 0);
    console.log(`WebGL calls per frame while playing: ${total.toFixed(1)}`);
    for (const [name, perFrame] of play.glCalls.slice(0, 12)) {
      console.log(`  ${perFrame.toFixed(1).padStart(8)}  ${name}`);
    }
  }
  if (countingImports) {
    const total = play.importCalls.reduce((sum, [, perFrame]) => sum + perFrame, 0);
    console.log(`calls out of the wasm per frame while playing: ${total.toFixed(1)}`);
    for (const [name, perFrame] of play.importCalls.slice(0, 20)) {
      console.log(`  ${perFrame.toFixed(1).padStart(8)}  ${name}`);
    }
  }
  if (play.trace) {
    console.log('main thread time per frame (ms), traced:');
    const split = threadSplit(play.trace, play.frames);
    for (const [name, ms] of split.parts) {
      console.log(`  ${ms.toFixed(3).padStart(8)}  ${name}`);
    }
    console.log("the browser's own share by event, self time per frame (ms):");
    for (const [name, ms] of split.own.slice(0, 12)) {
      console.log(`  ${ms.toFixed(3).padStart(8)}  ${name}`);
    }
  }
  if (play.profile) {
    console.log('main thread self time per frame (ms), sampled:');
    for (const [name, ms] of selfTimes(play.profile, play.frames).slice(0, profileTop)) {
      console.log(`  ${ms.toFixed(3).padStart(8)}  ${name}`);
    }
  }
}
