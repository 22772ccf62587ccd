// Looks at a screenshot without comparing pixels: its size, how many colours it has, and where the
// bright green of the play button is.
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
      let greenX = 0;
      let greenY = 0;
      let greenCount = 0;
      for (let i = 0; i < data.length; i += 4) {
        const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
        colours.add((r << 16) | (g << 8) | b);
        if (g > 150 && g - r > 60 && g - b > 40) {
          const pixel = i / 4;
          greenX += pixel % bitmap.width;
          greenY += Math.floor(pixel / bitmap.width);
          greenCount += 1;
        }
      }
      const green = greenCount ? { x: greenX / greenCount, y: greenY / greenCount, count: greenCount } : null;
      return { width: bitmap.width, height: bitmap.height, colours: colours.size, green };
    }, png.toString('base64'));
  } finally {
    await page.close();
  }
}
