// Serves the browser build's folder over HTTP: `node scripts/web-serve.js DIR [PORT] [HOST]`.
// Plain static files with the types the module needs (application/wasm streams the compile); paths
// outside DIR are refused. Prints the address to open once listening. The browser test and the
// benchmark start it in their own process: require(...).start(DIR, 0, '127.0.0.1').
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const os = require('os');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
};

function handler(root) {
  return (req, res) => {
    let file;
    try {
      const url = new URL(req.url, 'http://x');
      file = path.resolve(root, '.' + decodeURIComponent(url.pathname));
    } catch (e) {
      res.writeHead(400).end('bad request');
      return;
    }
    if (file !== root && !file.startsWith(root + path.sep)) { res.writeHead(403).end('forbidden'); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404).end('not found'); return; }
      res.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': st.size,
        'Cache-Control': 'no-cache',
      });
      if (req.method === 'HEAD') { res.end(); return; }
      fs.createReadStream(file).pipe(res);
    });
  };
}

// Resolves with the server and its address once it listens (port 0: any free port).
function start(dir, port, host) {
  const server = http.createServer(handler(path.resolve(dir)));
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(port, host, () => resolve({ server, base: `http://${host}:${server.address().port}/` }));
  });
}
module.exports = { start };

if (require.main === module) {
  const root = path.resolve(process.argv[2] || '.');
  const host = process.argv[4] || '0.0.0.0';
  start(root, Number(process.argv[3] || 8080), host).then(({ server }) => {
    const actual = server.address().port;
    console.log(`huewave: serving ${root} on port ${actual}`);
    if (host === '0.0.0.0') {
      console.log(`  on this machine: http://localhost:${actual}/`);
      for (const addrs of Object.values(os.networkInterfaces()))
        for (const a of addrs || [])
          if (a.family === 'IPv4' && !a.internal) console.log(`  on a phone in the same network: http://${a.address}:${actual}/`);
    } else {
      console.log(`  open http://${host}:${actual}/`);
    }
  });
}
