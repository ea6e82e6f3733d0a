// Serves the browser build's folder over HTTP: `node scripts/web-serve.js DIR [PORT] [HOST]`.
// Plain static files with the types the module needs (application/wasm streams the compile); paths
// outside DIR are refused. Prints the address to open, and on which port, once listening.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const os = require('os');

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);
const host = process.argv[4] || '0.0.0.0';
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
};

const server = http.createServer((req, res) => {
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
});

server.listen(port, host, () => {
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
