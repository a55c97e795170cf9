// What the browser tests share: puppeteer and Chromium found (or the test skipped), `korva serve`
// started on a folder with the address of its page read from its first line, a headless
// Chromium started, a page that collects script errors and requests that leave the server, and
// the run of the steps with the server, browser and work folder cleaned up whatever happens.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { tmpdir } from 'node:os';
import path from 'node:path';

const SKIP = 77;
export const chromium = process.env.KORVA_CHROMIUM || '/usr/bin/chromium';

// puppeteer-core, or the process exits as skipped when it or Chromium is missing.
export async function puppeteerOrSkip() {
  let puppeteer;
  try {
    puppeteer = (await import('puppeteer-core')).default;
  } catch {
    console.log('SKIPPED: puppeteer-core is not installed (run npm ci --ignore-scripts in tests/browser)');
    process.exit(SKIP);
  }
  if (!existsSync(chromium)) {
    console.log(`SKIPPED: no Chromium at ${chromium}`);
    process.exit(SKIP);
  }
  return puppeteer;
}

// A fresh work folder under the system's temporary folder.
export function workFolder(prefix) {
  return mkdtempSync(path.join(tmpdir(), prefix));
}

export function step(name) {
  console.log(`- ${name}`);
}

// Starts `korva serve` on `folder`; `address` resolves to its page's address, token included.
function startServer(korva, folder) {
  const server = spawn(korva, ['serve', folder, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = createInterface({ input: server.stdout });
  const address = new Promise((resolve, reject) => {
    lines.once('line', (line) => {
      const match = /^Korva serving .* at (http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]{32})$/.exec(line);
      if (match) resolve(match[1]);
      else reject(new Error(`unexpected first line: ${line}`));
    });
    server.once('exit', (code) => reject(new Error(`korva serve exited with ${code}`)));
  });
  return { server, address };
}

// With `puppeteer` (from puppeteerOrSkip), serves `folder`, opens a page of `viewport` size in headless Chromium and runs
// `steps({ page, url, problems, elsewhere })`. `problems` collects script errors and console
// errors (but those `expectedError` accepts), `elsewhere` every request that leaves the server.
// Ends the process: 0 when the steps passed, 1 otherwise.
export async function runInBrowser({ puppeteer, korva, folder, work, viewport, expectedError = () => false }, steps) {
  const { server, address } = startServer(korva, folder);
  // A fault outside the steps (in an event handler) ends the process at once: the server must
  // not outlive it, or it would hold the test's output open until the test times out.
  process.on('exit', () => server.kill('SIGINT'));
  let browser;
  let failed = false;
  try {
    const url = await address;
    const origin = new URL(url).origin;
    browser = await puppeteer.launch({
      executablePath: chromium,
      headless: true,
      userDataDir: path.join(work, 'profile'),
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const problems = [];
    const elsewhere = [];
    page.on('pageerror', (error) => problems.push(`script error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error' && !expectedError(message.text())) problems.push(`console: ${message.text()}`);
    });
    page.on('request', (request) => {
      if (!request.url().startsWith(origin + '/')) elsewhere.push(request.url());
    });
    await steps({ page, url, problems, elsewhere });
  } catch (error) {
    failed = true;
    console.error(`FAILED: ${error.stack || error}`);
  } finally {
    if (browser) await browser.close();
    server.kill('SIGINT');
    rmSync(work, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
}
