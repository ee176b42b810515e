#!/usr/bin/env python3
"""Load on the high-score service, on loopback only and bounded in time.

    scripts/load-scores.py [--store sqlite|postgres|both] [--runs N] [--seconds S] [--binary PATH]

For each store it fills a fresh database with N runs (1,000,000 by default), starts
cathall-scores on it on a free loopback port and measures, each phase S seconds long:

  1. submissions from 50 concurrent clients;
  2. GET /top.json from 10 readers while 50 clients go on submitting;
  3. one client's GET /top.json, one request at a time, while 200 slow clients hold connections
     open, sending their headers a byte a second.

The clients run in several processes, so that the load is not held back by one
Python event loop. Every client connects from an address of its own in 127.0.0.0/8, as players would from
addresses of their own, so that the service's cap on connections per address applies as it
would. PostgreSQL runs as a server of the script's own (initdb in a temporary folder, on a
Unix socket there only). Everything is stopped and removed at the end, also on failure.
"""

import argparse
import asyncio
import base64
import glob
import hashlib
import multiprocessing
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import urllib.parse

SIGNING = "cathall-dev"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def record(score, seconds, name):
    sig = hashlib.md5((str(score) + SIGNING).encode()).hexdigest()
    text = f"{seconds}||1405||1||{score}||{sig}||{name}"
    return "ress=" + urllib.parse.quote(base64.b64encode(text.encode()).decode(), safe="")


def some_score(rng):
    # Most runs bunch around the scores a real house gives, a few anywhere.
    if rng.random() < 0.9:
        return max(-1000000, min(1000000, int(rng.gauss(60000, 25000))))
    return rng.randint(-1000000, 1000000)


class Http:
    """One kept-alive HTTP/1.1 connection from a chosen loopback address."""

    def __init__(self, port, source):
        self.port, self.source = port, source
        self.reader = self.writer = None

    async def open(self):
        self.reader, self.writer = await asyncio.open_connection("127.0.0.1", self.port, local_addr=(self.source, 0))

    async def request(self, method, path, body=b""):
        if self.writer is None:
            await self.open()
        head = f"{method} {path} HTTP/1.1\r\nHost: scores\r\n"
        if method == "POST":
            head += f"Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {len(body)}\r\n"
        self.writer.write(head.encode() + b"\r\n" + body)
        await self.writer.drain()
        status = int((await self.reader.readline()).split()[1])
        length, close = 0, False
        while True:
            line = await self.reader.readline()
            if line in (b"\r\n", b""):
                break
            k, _, v = line.decode().partition(":")
            if k.lower() == "content-length":
                length = int(v)
            if k.lower() == "connection" and v.strip().lower() == "close":
                close = True
        await self.reader.readexactly(length)
        if close:
            self.close()
        return status

    def close(self):
        if self.writer:
            self.writer.close()
        self.reader = self.writer = None


def source(i):
    return f"127.{1 + i // 60000 % 200}.{i // 250 % 240}.{1 + i % 250}"


def figures(latencies):
    if not latencies:
        return "no requests"
    s = sorted(latencies)
    p = lambda q: s[min(len(s) - 1, int(q * len(s)))] * 1000
    return f"{len(s)} requests, p50 {p(0.5):.1f} ms, p99 {p(0.99):.1f} ms, max {s[-1] * 1000:.1f} ms"


async def submitters(port, count, until, latencies, errors, rng, first):
    async def one(i):
        c = Http(port, source(first + i))
        while time.monotonic() < until:
            body = record(some_score(rng), rng.randint(60, 3600), f"Load{i:03d}").encode()
            t = time.monotonic()
            try:
                status = await c.request("POST", "/submit", body)
            except (OSError, asyncio.IncompleteReadError, ValueError, IndexError):
                errors.append("connection")
                c.close()
                continue
            latencies.append(time.monotonic() - t)
            if status != 200:
                errors.append(status)
        c.close()

    await asyncio.gather(*(one(i) for i in range(count)))


async def readers(port, count, until, latencies, errors, first):
    async def one(i):
        c = Http(port, source(first + i))
        while time.monotonic() < until:
            t = time.monotonic()
            try:
                status = await c.request("GET", "/top.json")
            except (OSError, asyncio.IncompleteReadError, ValueError, IndexError):
                errors.append("connection")
                c.close()
                continue
            latencies.append(time.monotonic() - t)
            if status != 200:
                errors.append(status)
        c.close()

    await asyncio.gather(*(one(i) for i in range(count)))


async def slow_clients(port, count, until, first, opened):
    async def one(i):
        while time.monotonic() < until:
            try:
                _, w = await asyncio.open_connection("127.0.0.1", port, local_addr=(source(first + i // 10), 0))
            except OSError:
                await asyncio.sleep(0.1)
                continue
            opened[0] += 1
            try:
                w.write(b"POST /submit HTTP/1.1\r\n")
                while time.monotonic() < until:
                    w.write(b"X")
                    await w.drain()
                    await asyncio.sleep(1)
            except OSError:
                pass  # cut at its deadline: it comes back, as a slow client would
            finally:
                w.close()

    await asyncio.gather(*(one(i) for i in range(count)))


async def normal_client(port, until, latencies, errors):
    await asyncio.sleep(2)  # the slow ones connect first
    c = Http(port, "127.0.0.1")
    while time.time() < until:
        t = time.monotonic()
        try:
            status = await c.request("GET", "/top.json")
            latencies.append(time.monotonic() - t)
            if status != 200:
                errors.append(status)
        except (OSError, asyncio.IncompleteReadError, ValueError, IndexError):
            errors.append("connection")
            c.close()
        await asyncio.sleep(0.05)
    c.close()


def worker(kind, port, count, first, until, seed, results):
    """One process of clients: a Python event loop alone cannot keep up with the service."""
    rng = random.Random(seed)
    lat, err, extra = [], [], [0]
    # The phases were timed with the monotonic clock; processes share only the wall clock.
    left = until - time.time()
    mono_until = time.monotonic() + left
    if kind == "submit":
        asyncio.run(submitters(port, count, mono_until, lat, err, rng, first))
    elif kind == "read":
        asyncio.run(readers(port, count, mono_until, lat, err, first))
    elif kind == "slow":
        asyncio.run(slow_clients(port, count, mono_until, first, extra))
    else:
        asyncio.run(normal_client(port, until, lat, err))
    results.put((kind, lat, err, extra[0]))


def run_phase(port, seconds, parts):
    """Runs (kind, clients, processes) parts at once for `seconds`; gives each kind's results."""
    until = time.time() + seconds
    results = multiprocessing.Queue()
    procs, first = [], 0
    for kind, clients, processes in parts:
        for k in range(processes):
            n = clients // processes + (1 if k < clients % processes else 0)
            procs.append(multiprocessing.Process(target=worker, args=(kind, port, n, first, until, first + 1, results)))
            first += n
    for p in procs:
        p.start()
    out = {}
    for _ in procs:
        kind, lat, err, extra = results.get(timeout=seconds + 60)
        o = out.setdefault(kind, [[], [], 0])
        o[0] += lat
        o[1] += err
        o[2] += extra
    for p in procs:
        p.join(10)
        if p.is_alive():
            p.kill()
    return out


def phases(port, seconds):
    out = []
    r = run_phase(port, seconds, [("submit", 50, 5)])
    lat, err, _ = r["submit"]
    out.append(("submissions, 50 clients", f"{figures(lat)}, {len(lat) / seconds:.0f}/s, {len(err)} errors"))

    r = run_phase(port, seconds, [("submit", 50, 5), ("read", 10, 2)])
    out.append(("top-100 reads, 10 readers, beside submissions", f"{figures(r['read'][0])}, {len(r['read'][1])} errors"))
    out.append(("submissions beside them", f"{figures(r['submit'][0])}, {len(r['submit'][0]) / seconds:.0f}/s"))

    r = run_phase(port, seconds, [("slow", 200, 2), ("normal", 1, 1)])
    lat, err, _ = r["normal"]
    out.append(("a normal request, 200 slow clients open",
                f"{figures(lat)}, {len(err)} errors, {r['slow'][2]} slow connections made"))
    return out


def start_service(binary, db, folder):
    signing = os.path.join(folder, "signing.txt")
    with open(signing, "w") as f:
        f.write(SIGNING)
    log = open(os.path.join(folder, "service.log"), "w")
    p = subprocess.Popen([binary, "--listen", "127.0.0.1:0", "--db", db, "--signing-text-file", signing,
                          "--burst", "1000000000", "--repeat-window", "0"], stdout=subprocess.PIPE, stderr=log, text=True)
    line = p.stdout.readline()
    if "listening on" not in line:
        p.kill()
        raise RuntimeError(f"the service did not start: {line}")
    # Its log goes on to a file nobody reads, so that it never blocks on a full pipe.
    drain = subprocess.Popen(["cat"], stdin=p.stdout, stdout=subprocess.DEVNULL)
    return p, drain, int(line.rsplit(":", 1)[1])


def fill_sqlite(path, runs):
    rng = random.Random(7)
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE runs (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
               " score INTEGER NOT NULL, time INTEGER NOT NULL)")
    batch = 100000
    for start in range(0, runs, batch):
        db.executemany("INSERT INTO runs (name, score, time) VALUES (?, ?, ?)",
                       ((f"Run{i}", some_score(rng), rng.randint(60, 3600)) for i in range(start, min(runs, start + batch))))
    db.commit()
    db.close()


class Postgres:
    def __init__(self, folder):
        bins = sorted(glob.glob("/usr/lib/postgresql/*/bin"))
        if not bins:
            raise RuntimeError("PostgreSQL's server programs are not installed (Debian package postgresql)")
        self.bin, self.dir = bins[-1], os.path.join(folder, "pg")
        os.mkdir(self.dir)
        self.as_user = []
        if os.geteuid() == 0:
            shutil.chown(self.dir, "postgres")
            os.chmod(folder, 0o755)
            self.as_user = ["runuser", "-u", "postgres", "--"]
        self.run("initdb", "-D", self.dir + "/data", "-U", "postgres", "-A", "trust")
        self.run("pg_ctl", "-D", self.dir + "/data", "-l", self.dir + "/server.log", "-w", "-o",
                 f"-c listen_addresses='' -k {self.dir} -p 5432 -c max_connections=200", "start")
        self.up = True

    def run(self, tool, *args):
        subprocess.run(self.as_user + [os.path.join(self.bin, tool), *args], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def psql(self, sql):
        subprocess.run(self.as_user + ["psql", "-q", "-h", self.dir, "-p", "5432", "-U", "postgres", "-c", sql, "postgres"],
                       check=True, stdout=subprocess.DEVNULL)

    def uri(self):
        return f"postgresql:///postgres?host={self.dir}&port=5432&user=postgres"

    def stop(self):
        if self.up:
            self.run("pg_ctl", "-D", self.dir + "/data", "-m", "immediate", "-w", "stop")
            self.up = False


def fill_postgres(pg, runs):
    pg.psql("CREATE TABLE runs (id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL, score INTEGER NOT NULL, time BIGINT NOT NULL)")
    # The same spread of scores as for SQLite, made by the database itself.
    pg.psql("INSERT INTO runs (name, score, time) SELECT 'Run' || g,"
            " CASE WHEN random() < 0.9 THEN GREATEST(-1000000, LEAST(1000000,"
            "   (60000 + 25000 * sqrt(-2 * ln(1 - random())) * cos(2 * pi() * random()))::int))"
            " ELSE (random() * 2000000 - 1000000)::int END,"
            " 60 + (random() * 3540)::int FROM generate_series(1, %d) g" % runs)


def measure(store, args):
    folder = tempfile.mkdtemp(prefix="cathall-load-")
    pg = service = drain = None
    try:
        t = time.monotonic()
        if store == "sqlite":
            db = os.path.join(folder, "scores.sqlite")
            fill_sqlite(db, args.runs)
        else:
            pg = Postgres(folder)
            fill_postgres(pg, args.runs)
            db = pg.uri()
        filled = time.monotonic() - t
        t = time.monotonic()
        service, drain, port = start_service(args.binary, db, folder)
        started = time.monotonic() - t
        print(f"{store}: {args.runs} runs stored in {filled:.0f} s; the service started (tally made) in {started:.1f} s",
              flush=True)
        for what, result in phases(port, args.seconds):
            print(f"  {what}: {result}", flush=True)
    finally:
        for p in (service, drain):
            if p:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
        if pg:
            pg.stop()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--store", choices=["sqlite", "postgres", "both"], default="both")
    ap.add_argument("--runs", type=int, default=1000000)
    ap.add_argument("--seconds", type=float, default=15)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "cathall-scores"))
    args = ap.parse_args()
    import resource
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 8192), hard))
    for store in (["sqlite", "postgres"] if args.store == "both" else [args.store]):
        measure(store, args)


if __name__ == "__main__":
    sys.exit(main())
