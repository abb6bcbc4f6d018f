// The web build played in headless Chromium, driven through the DevTools protocol: the page served
// locally at a phone's size (390 x 844), the splash and the map drawn, level 1 started and won by
// touches the page receives (the taps of scripts/examples/win_level_1.txt, placed where the game
// says its tiles and buttons are), then the page reloaded and the won level still won, and the
// browser's back asking to quit as the back key does, and a second tab refused. The remote values are fetched from the page's server (answered by the test) through the browser's fetch.
//
// Usage: node --experimental-websocket scripts/web_browser_test.mjs URL SHOT_FOLDER
// TILETRAIL_WEB_SCALE sets the device pixel ratio (1; a phone's is 2 or 3).
// Needs Debian's chromium (CHROMIUM overrides /usr/bin/chromium). Prints one line per check and
// "N passed, N failed" at the end; exits 1 when a check failed.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const [url, shots] = process.argv.slice(2);
if (!url || !shots) {
  console.error('usage: web_browser_test.mjs URL SHOT_FOLDER');
  process.exit(2);
}
fs.mkdirSync(shots, { recursive: true });
const scriptFile = new URL('./examples/win_level_1.txt', import.meta.url);
const scale = Number(process.env.TILETRAIL_WEB_SCALE || 1);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}

// --- Chromium and the protocol -------------------------------------------------------------
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tiletrail-chromium-'));
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-port=0',
  '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
  '--window-size=390,844'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const chromium = spawn(process.env.CHROMIUM || '/usr/bin/chromium', [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
const endpoint = await new Promise((resolve, reject) => {
  let seen = '';
  const timer = setTimeout(() => reject(new Error('chromium printed no DevTools address within 30 s:\n' + seen)), 30000);
  chromium.stderr.on('data', (chunk) => {
    seen += chunk;
    const found = /DevTools listening on (ws:\/\/\S+)/.exec(seen);
    if (found) { clearTimeout(timer); resolve(found[1]); }
  });
  chromium.on('exit', (code) => reject(new Error(`chromium exited (${code}):\n${seen}`)));
});

const socket = new WebSocket(endpoint);
await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });
let nextId = 1;
const waiting = new Map();
const consoleLines = [];
socket.onmessage = (message) => {
  const data = JSON.parse(message.data);
  if (data.id && waiting.has(data.id)) {
    const { resolve, reject } = waiting.get(data.id);
    waiting.delete(data.id);
    if (data.error) reject(new Error(JSON.stringify(data.error))); else resolve(data.result);
  } else if (data.method === 'Fetch.requestPaused') {
    send('Fetch.fulfillRequest', { requestId: data.params.requestId, responseCode: 200,
      responseHeaders: [{ name: 'Content-Type', value: 'application/json' }],
      body: Buffer.from(remoteValues).toString('base64') }, data.sessionId);
  } else if (data.method === 'Runtime.consoleAPICalled') {
    consoleLines.push(data.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
  } else if (data.method === 'Runtime.exceptionThrown') {
    consoleLines.push('exception: ' + JSON.stringify(data.params.exceptionDetails.exception?.description ?? data.params.exceptionDetails.text));
  }
};
function send(method, params = {}, sessionId) {
  const id = nextId++;
  socket.send(JSON.stringify({ id, method, params, sessionId }));
  return new Promise((resolve, reject) => {
    waiting.set(id, { resolve, reject });
    setTimeout(() => { if (waiting.delete(id)) reject(new Error(`${method}: no answer within 60 s`)); }, 60000);
  });
}

// The remote values the test serves, and where the game is told to fetch them (the environment
// variable a desktop run would take, set in the page's environment before main).
const remoteValues = JSON.stringify({ Ad_show_frequency: '5', Ads_start_at: 3 });
const remoteUrl = new URL('remote_config.json', url).href;
const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
const page = (method, params) => send(method, params, sessionId);
await page('Runtime.enable');
await page('Page.enable');
await page('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: scale, mobile: true });
await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
await page('Emulation.setFocusEmulationEnabled', { enabled: true });
await page('Fetch.enable', { patterns: [{ urlPattern: '*/remote_config.json' }] });
await page('Page.addScriptToEvaluateOnNewDocument', { source: `
  Object.defineProperty(window, 'Module', { configurable: true,
    get() { return this.__tiletrailModule; },
    set(module) {
      module.preRun = [].concat(module.preRun || [], [() => { module.ENV.TILETRAIL_REMOTE_CONFIG_URL = ${JSON.stringify(remoteUrl)}; }]);
      this.__tiletrailModule = module;
    } });` });

async function evaluate(expression) {
  const result = await page('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.exception?.description ?? result.exceptionDetails.text}`);
  return result.result.value;
}
const state = () => evaluate("typeof Module !== 'undefined' && Module.ccall ? Module.ccall('tiletrail_state', 'string', [], []) : 'loading'");
async function waitFor(what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < until) {
    try { last = await test(); if (last === true) return true; } catch (error) { last = error.message; }
    await sleep(100);
  }
  throw new Error(`${what} within ${seconds} s (last: ${JSON.stringify(last)})`);
}

// --- Pictures ----------------------------------------------------------------------------------
// The colours of a PNG screenshot (8-bit RGB or RGBA, as Chromium writes them).
function pngColours(buffer) {
  let at = 8, width = 0, height = 0, channels = 4;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at), type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); channels = body[9] === 6 ? 4 : 3; }
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0, b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (row[x] + predictor) & 0xFF;
    }
  }
  const colours = new Set();
  let saturated = 0;
  for (let i = 0; i < pixels.length; i += channels) {
    const r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
    colours.add((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    if (Math.max(r, g, b) - Math.min(r, g, b) > 60) saturated++;
  }
  return { width, height, colours: colours.size, saturatedShare: saturated / (width * height) };
}
async function screenshot(name) {
  const { data } = await page('Page.captureScreenshot', { format: 'png' });
  const file = path.join(shots, name + '.png');
  fs.writeFileSync(file, Buffer.from(data, 'base64'));
  const look = pngColours(Buffer.from(data, 'base64'));
  check(look.width === Math.round(390 * scale) && look.height === Math.round(844 * scale) && look.colours > 200 && look.saturatedShare > 0.01,
    `${name} drawn in colour`, `${file}, ${look.width}x${look.height}, ${look.colours} colours, ${(100 * look.saturatedShare).toFixed(0)}% vivid`);
}

// --- Touches -----------------------------------------------------------------------------------
// Where the game says `target` is ("tile NAME" or "button PATH"), in the page's CSS pixels.
async function placeOf(target) {
  const where = await evaluate(`(() => {
    const at = Module.ccall('tiletrail_where', 'string', ['string'], [${JSON.stringify(target)}]);
    if (at.startsWith('no')) return at;
    const box = Module.canvas.getBoundingClientRect(), [x, y] = at.split(' ').map(Number);
    return [box.left + x, box.top + y];
  })()`);
  if (typeof where === 'string') throw new Error(`${target}: ${where}`);
  return where;
}
// A finger down and up on `target`.
async function touch(target) {
  const [x, y] = await placeOf(target);
  await page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await sleep(60);
  await page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
// A mouse click on `target`.
async function click(target) {
  const [x, y] = await placeOf(target);
  await page('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
  await page('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', clickCount: 1 });
  await sleep(60);
  await page('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', clickCount: 1 });
}

// The play script's lines, in real time; a failed line throws.
async function play(lines, onLine) {
  for (const [number, line] of lines.entries()) {
    const [verb, ...rest] = line.trim().split(/\s+/);
    const argument = rest.join(' ');
    if (!verb || verb.startsWith('#')) continue;
    if (verb === 'wait') await sleep(Number(argument) * 1000);
    else if (verb === 'tap') await touch('tile ' + argument);
    else if (verb === 'press') await waitFor(`line ${number + 1}: ${line}`, async () => { await touch('button ' + argument); return true; }, 5);
    else if (verb === 'expect-state') await waitFor(`line ${number + 1}: ${line}`, async () => (await state()) === argument || await state(), 10);
    else throw new Error(`line ${number + 1}: ${line}: not played in the browser`);
    if (onLine) await onLine(verb, argument);
  }
}

// --- The test ----------------------------------------------------------------------------------
let ok = true;
try {
  await page('Page.navigate', { url });
  await waitFor('the game running', async () => (await evaluate('!!(window.tiletrailFigures && window.tiletrailFigures.running)')) === true, 60);
  await sleep(700);
  await screenshot('splash');
  await waitFor('the map', async () => (await state()) === 'Map' || await state(), 20);
  await sleep(1500);
  await screenshot('map');
  const fetched = consoleLines.find((line) => line.includes('remote values: fetched'));
  check(fetched && fetched.includes('Ad_show_frequency 5, Ads_start_at 3'), 'the remote values fetched by the browser',
    fetched || consoleLines.filter((line) => line.includes('remote values')).join(' / '));
  const mapFigures = await evaluate('window.tiletrailFigures');
  check(mapFigures.frames > 30, 'frames run', `${mapFigures.frames} frames, step ${mapFigures.stepMs.toFixed(2)} ms, a frame every ${mapFigures.intervalMs.toFixed(1)} ms on the map`);

  const lines = fs.readFileSync(scriptFile, 'utf8').split('\n');
  let shotLevel = false, shotWin = false;
  await play(lines, async (verb, argument) => {
    if (verb === 'expect-state' && argument === 'Playing' && !shotLevel) {
      shotLevel = true;
      await screenshot('level');
      await sleep(1100);  // a whole second of figures on the level
      const onLevel = await evaluate('window.tiletrailFigures');
      console.log(`     frame figures on level 1: step ${onLevel.stepMs.toFixed(2)} ms, a frame every ${onLevel.intervalMs.toFixed(1)} ms`);
    }
    if (verb === 'expect-state' && argument === 'Win' && !shotWin) { shotWin = true; await sleep(800); await screenshot('win_popup'); }
  });
  check(true, 'level 1 started and won by touches', `the state is ${await state()}`);
  await waitFor('the save copied to IndexedDB', async () => (await evaluate('window.tiletrailFigures.saves')) > 0 || 'no copy yet', 10);
  const before = await evaluate("new TextDecoder().decode(Module.FS.readFile('/data/settings.json'))");

  await page('Page.reload', {});
  await waitFor('the game running again', async () => (await evaluate('!!(window.tiletrailFigures && window.tiletrailFigures.running)')) === true, 60);
  await waitFor('the map again', async () => (await state()) === 'Map' || await state(), 20);
  await sleep(1500);
  const after = await evaluate("new TextDecoder().decode(Module.FS.readFile('/data/settings.json'))");
  const reached = (text) => JSON.parse(text).LevelReached ?? JSON.parse(text).Level;
  check(after === before || reached(after) === reached(before), 'the saved record survives a reload',
    `${after.length} bytes read back from IndexedDB`);
  // What a first start shows (the script's first press) is gone once level 1 is won.
  const firstPress = lines.find((line) => line.startsWith('press ')).slice('press '.length).trim();
  const story = await evaluate(`Module.ccall('tiletrail_where', 'string', ['string'], [${JSON.stringify('button ' + firstPress)}])`);
  check(story.startsWith('no'), 'the reloaded game remembers level 1 is won',
    story.startsWith('no') ? `no first-start ${firstPress}` : `the first start's ${firstPress} is back`);
  await screenshot('map_after_reload');

  // A second tab on the same saved game is refused while the first runs.
  const second = await send('Target.createTarget', { url });
  const secondSession = (await send('Target.attachToTarget', { targetId: second.targetId, flatten: true })).sessionId;
  await send('Runtime.enable', {}, secondSession);
  let refusal = '';
  await waitFor('the second tab refused', async () => {
    const answer = await send('Runtime.evaluate', { expression: "window.tiletrailFigures && window.tiletrailFigures.refused ? document.getElementById('status').textContent : ''", returnByValue: true }, secondSession);
    refusal = answer.result.value;
    return refusal !== '' || 'still loading';
  }, 30);
  check(refusal.includes('already open'), 'a second tab is refused', refusal);
  await send('Target.closeTarget', { targetId: second.targetId });

  // The browser's back (a phone's back key) is the game's Escape: on the map it asks whether to
  // quit; "Stay" closes the question.
  await evaluate('history.back()');
  const stay = 'button Popup/GlobalGameQuitPopup/Panel/Stay';
  await waitFor('the quit question after the back key',
    async () => !(await evaluate(`Module.ccall('tiletrail_where', 'string', ['string'], [${JSON.stringify(stay)}])`)).startsWith('no') || 'not shown', 5);
  await sleep(600);
  await screenshot('back_key_quit_question');
  await click(stay);
  await waitFor('the question closed by Stay (clicked with the mouse)',
    async () => (await evaluate(`Module.ccall('tiletrail_where', 'string', ['string'], [${JSON.stringify(stay)}])`)).startsWith('no') || 'still shown', 5);
  check(true, 'the back key asks to quit, and Stay clicked with the mouse stays');
} catch (error) {
  ok = false;
  check(false, 'the browser run', error.message);
}
if (!ok || failed) for (const line of consoleLines.slice(-30)) console.log('     page: ' + line);
console.log(`web: ${passed} passed, ${failed} failed`);
socket.close();
chromium.kill();
await sleep(500);
fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
process.exit(failed ? 1 : 0);
