// Validates each glTF file named on the command line with the Khronos validator; prints every
// message of severity error or warning and exits 1 if any file has an error.
const fs = require('fs');
const path = require('path');
const validator = require('gltf-validator');

async function check(file) {
  const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
    uri: path.basename(file),
    // Only files beside the model may be read, as the engine's loader allows.
    externalResourceFunction: (uri) => {
      const target = path.resolve(path.dirname(file), decodeURIComponent(uri));
      if (!target.startsWith(path.resolve(path.dirname(file)) + path.sep))
        return Promise.reject(new Error('outside the model folder: ' + uri));
      return Promise.resolve(new Uint8Array(fs.readFileSync(target)));
    },
  });
  const issues = report.issues;
  for (const m of issues.messages)
    if (m.severity <= 1)
      console.log(`${file}: ${m.severity === 0 ? 'error' : 'warning'} ${m.code} at ${m.pointer}: ${m.message}`);
  console.log(`${file}: ${issues.numErrors} errors, ${issues.numWarnings} warnings, ${issues.numInfos} infos`);
  return issues.numErrors;
}

(async () => {
  let errors = 0;
  for (const file of process.argv.slice(2)) {
    try {
      errors += await check(file);
    } catch (e) {
      console.log(`${file}: cannot validate: ${e.message || e}`);
      errors += 1;
    }
  }
  process.exit(errors > 0 ? 1 : 0);
})();
