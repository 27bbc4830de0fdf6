// ESLint for the page (web/), the JavaScript over the core (js/), and the
// tests and benchmarks that drive them: the recommended rules, which find
// real faults (a name never defined, a variable never used, a case that
// falls through), with the globals of where each file runs.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['build*/**', 'node_modules/**'] },
  js.configs.recommended,
  {
    files: ['**/*.js', '**/*.mjs'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module' },
    rules: {
      'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none' }],
    },
  },
  {
    files: ['js/**/*.mjs'],
    languageOptions: { globals: { ...globals.browser, ...globals.worker, ...globals.node } },
  },
  // The page's modules, in the page and in its workers (assemble.py joins
  // them into one script each); the core's glue, written in before them,
  // defines createBackstory.
  {
    files: ['web/**/*.mjs'],
    languageOptions: { globals: { ...globals.browser, ...globals.worker, createBackstory: 'readonly' } },
  },
  {
    files: ['web/**/*.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.serviceworker } },
  },
  {
    files: ['tests/**/*.mjs', 'bench/**/*.mjs', 'scripts/**/*.mjs', 'eslint.config.mjs'],
    languageOptions: { globals: { ...globals.node } },
  },
  // What a browser test hands to page.evaluate runs in the page, among the
  // page's globals, which ESLint cannot see.
  {
    files: ['tests/web/**/*.mjs', 'bench/web_bench.mjs'],
    rules: { 'no-undef': 'off' },
  },
];
