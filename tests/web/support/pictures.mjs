// Comparing pictures: RGBA bytes, rows top first. The browser's WebGL (SwiftShader) and Mesa's
// llvmpipe rasterise a few edge pixels differently, so agreement is a share of the pixels whose
// red, green and blue each lie within a tolerance; alpha is left out (the canvas is opaque).

// A frame read back with readPixels has its bottom row first; this turns it over.
export function topRowFirst(width, height, bottomFirst) {
  const out = Buffer.alloc(width * height * 4);
  const stride = width * 4;
  for (let y = 0; y < height; ++y) {
    bottomFirst.copy(out, y * stride, (height - 1 - y) * stride, (height - y) * stride);
  }
  return out;
}

// { fraction, differing, largest }: the share of pixels within `tolerance` on every colour
// channel, how many are not, and the largest difference of any channel.
export function agreement(a, b, tolerance) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  const pixels = a.width * a.height;
  let differing = 0;
  let largest = 0;
  for (let p = 0; p < pixels; ++p) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      worst = Math.max(worst, Math.abs(a.rgba[p * 4 + c] - b.rgba[p * 4 + c]));
    }
    largest = Math.max(largest, worst);
    if (worst > tolerance) {
      ++differing;
    }
  }
  return { fraction: (pixels - differing) / pixels, differing, largest };
}

// The bound the web build's pictures keep against the native ones.
export const TOLERANCE = 2;
export const REQUIRED_FRACTION = 0.995;

// How many pixels of a line one pixel wide in the colour `rgb` a picture holds: pixels within
// `tolerance` of it on red, green and blue whose neighbours left and right, or above and below,
// are both of another colour. Inside a face of that colour, and along its edges, neither pair
// is, so a face in the line's colour adds nothing.
export function thinLinePixels(picture, rgb, tolerance) {
  const { width, height, rgba } = picture;
  const near = (x, y) => {
    if (x < 0 || y < 0 || x >= width || y >= height) {
      return false;
    }
    const p = (y * width + x) * 4;
    return [0, 1, 2].every((c) => Math.abs(rgba[p + c] - rgb[c]) <= tolerance);
  };
  let count = 0;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (
        near(x, y) &&
        ((!near(x - 1, y) && !near(x + 1, y)) || (!near(x, y - 1) && !near(x, y + 1)))
      ) {
        ++count;
      }
    }
  }
  return count;
}
