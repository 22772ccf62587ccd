// Looks at a screenshot without comparing pixels: its size, how many colours it has, and where the
// bright green of the play button, the orange eater and the white cubes on the board are.
export async function analyseScreenshot(browser, png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
      const colours = new Set();
      const sums = { green: [0, 0, 0], orange: [0, 0, 0], white: [0, 0, 0] };
      const add = (name, x, y) => {
        sums[name][0] += x;
        sums[name][1] += y;
        sums[name][2] += 1;
      };
      for (let i = 0; i < data.length; i += 4) {
        const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
        colours.add((r << 16) | (g << 8) | b);
        const x = (i / 4) % bitmap.width;
        const y = Math.floor(i / 4 / bitmap.width);
        // The board lies below the HUD's coin and white text.
        const onBoard = y > bitmap.height * 0.12;
        if (g > 150 && g - r > 60 && g - b > 40) {
          add('green', x, y);
        } else if (onBoard && r > 200 && g > 90 && g < 190 && b < 80) {
          add('orange', x, y);
        } else if (onBoard && r > 215 && g > 215 && b > 215) {
          add('white', x, y);
        }
      }
      const centre = ([x, y, count]) => (count ? { x: x / count, y: y / count, count } : null);
      return {
        width: bitmap.width,
        height: bitmap.height,
        colours: colours.size,
        green: centre(sums.green),
        orange: centre(sums.orange),
        white: centre(sums.white),
      };
    }, png.toString('base64'));
  } finally {
    await page.close();
  }
}
