// Where the tests find what the builds made; scripts/lib/web.sh sets these for its stage.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
// The page of the web build (scripts/build-web).
export const PAGE_DIR = process.env.VESTRIMO_WEB_PAGE_DIR ?? resolve(ROOT, 'build/web');
// The web build's own test pages.
export const TEST_PAGE_DIR =
  process.env.VESTRIMO_WEB_TEST_PAGE_DIR ?? resolve(ROOT, 'build/web-cmake/tests/web/pages');
// The Linux build's headless capture program.
export const CAPTURE =
  process.env.VESTRIMO_CAPTURE ?? resolve(ROOT, 'build/test/capture/vestrimo-capture');
// The Linux build's subset-scene-png: the subset scene drawn with Mesa's OpenGL 1.1.
export const SUBSET_SCENE_PNG =
  process.env.VESTRIMO_SUBSET_SCENE_PNG ??
  resolve(ROOT, 'build/test/tests/support/subset-scene-png');
