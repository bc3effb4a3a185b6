#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The kit's signing, with a throw-away self-signed certificate made here by
openssl: sign.py signs copies of the programs and the MSI (certificate and
key as PEM files, and again from a PKCS#12 file and its password file), and
makensis, given the certificate, makes an installer that signs itself (and
its uninstaller) as it is written; osslsigncode verify accepts each, a
SHA-256 signature with no timestamp, and refuses a file left unsigned. With
no certificate given, sign.py changes nothing. Whether Windows trusts a
certificate is the school's: a real one is only on paper here.

usage: signing.py <sign.py> <makensis> <installer.nsi> <msi> <program.exe>...
"""

import os
import shutil
import subprocess
import sys
import tempfile


def expect(actual, expected, what):
    if actual != expected:
        raise AssertionError(f"{what}: «{actual}», expected «{expected}»")


def run(*args, env=None, check=True):
    return subprocess.run(args, env=env, check=check, capture_output=True, text=True, errors="replace")


def certificate(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "2",
        "-subj", "/CN=FrogKit signing test", "-keyout", key, "-out", cert)
    password = os.path.join(folder, "password")
    with open(password, "w") as f:
        f.write("throw-away\n")
    pkcs12 = os.path.join(folder, "cert.p12")
    run("openssl", "pkcs12", "-export", "-in", cert, "-inkey", key, "-out", pkcs12, "-passout", f"file:{password}")
    return cert, key, pkcs12, password


def expect_signed(path, cert):
    result = run("osslsigncode", "verify", "-CAfile", cert, "-in", path, check=False)
    name = os.path.basename(path)
    expect(result.returncode, 0, f"{name}: osslsigncode verify\n{result.stdout}{result.stderr}")
    expect("SHA256" in result.stdout.upper().replace("-", ""), True, f"{name}: a SHA-256 signature\n{result.stdout}")
    expect("Timestamp Server Signature verification" in result.stdout, False, f"{name}: no timestamp")


def main(sign, makensis, nsi, msi, *programs):
    with tempfile.TemporaryDirectory(prefix="signing-") as folder:
        cert, key, pkcs12, password = certificate(folder)
        copies = []
        for path in (msi, *programs):
            copies.append(os.path.join(folder, os.path.basename(path)))
            shutil.copy(path, copies[-1])

        bare = dict(os.environ)
        for name in ("KIT_SIGN_CERT", "KIT_SIGN_KEY", "KIT_SIGN_PKCS12", "KIT_SIGN_PASSWORD_FILE"):
            bare.pop(name, None)
        before = open(copies[0], "rb").read()
        run("/usr/bin/python3", sign, copies[0], env=bare)
        expect(open(copies[0], "rb").read() == before, True, "a file signed with no certificate given")
        unsigned = run("osslsigncode", "verify", "-CAfile", cert, "-in", copies[0], check=False)
        expect(unsigned.returncode != 0, True, "osslsigncode verify of an unsigned file")

        with_pem = dict(bare, KIT_SIGN_CERT=cert, KIT_SIGN_KEY=key)
        run("/usr/bin/python3", sign, *copies[:-1], env=with_pem)
        with_pkcs12 = dict(bare, KIT_SIGN_PKCS12=pkcs12, KIT_SIGN_PASSWORD_FILE=password)
        run("/usr/bin/python3", sign, copies[-1], env=with_pkcs12)
        installer = os.path.join(folder, "setup.exe")
        made = run(makensis, "-V2", "-INPUTCHARSET", "UTF8", f"-DOUTFILE={installer}", nsi, env=with_pem, check=False)
        expect(made.returncode, 0, f"makensis with a certificate\n{made.stdout}{made.stderr}")
        for path in copies + [installer]:
            expect_signed(path, cert)
            print(f"{os.path.basename(path)}: signed and verified")
        secrets = open(key, encoding="ascii").read().splitlines()[1]
        expect(secrets in made.stdout + made.stderr, False, "the key in makensis's output")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
