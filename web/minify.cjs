// The site's scripts as browsers get them: reads a script on its standard
// input and writes it minified (Debian's terser, node-terser) on its output.
// Half the bytes on a phone's slow line, and less for it to parse.
'use strict';

const { minify } = require('terser');

let source = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { source += chunk; });
process.stdin.on('end', () => {
  minify(source, { compress: true, mangle: true }).then(
    (result) => process.stdout.write(result.code),
    (error) => {
      console.error('minify: ' + error.message);
      process.exit(1);
    });
});
