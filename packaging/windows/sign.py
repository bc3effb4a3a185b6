#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""sign.py FILE...: signs Windows programs, installers and MSIs in place
with osslsigncode (Authenticode, SHA-256, no timestamp: the build asks no
server), when the build is given a certificate; otherwise leaves them as
they are.

The certificate comes from the environment, as paths of files, never as the
secret itself, and nothing of it is printed:
    KIT_SIGN_CERT and KIT_SIGN_KEY      the certificate (PEM or DER) and its key
    KIT_SIGN_PKCS12                     or both in one PKCS#12 file,
    KIT_SIGN_PASSWORD_FILE              whose password (or the key's) is in this file
"""

import os
import subprocess
import sys

DESCRIPTION = "Строение лягушки"


def credentials():
    """osslsigncode's arguments naming the certificate, or None when none is given."""
    cert, key = os.environ.get("KIT_SIGN_CERT"), os.environ.get("KIT_SIGN_KEY")
    pkcs12, password = os.environ.get("KIT_SIGN_PKCS12"), os.environ.get("KIT_SIGN_PASSWORD_FILE")
    if pkcs12:
        arguments = ["-pkcs12", pkcs12]
    elif cert and key:
        arguments = ["-certs", cert, "-key", key]
    elif cert or key:
        sys.exit("sign.py: KIT_SIGN_CERT and KIT_SIGN_KEY go together")
    else:
        return None
    if password:
        arguments += ["-readpass", password]
    for path in arguments[1::2]:
        if not os.path.isfile(path):
            sys.exit(f"sign.py: no file {path}")
    return arguments


def main(*files):
    arguments = credentials()
    if arguments is None:
        return 0
    for path in files:
        signed = path + ".signed"
        result = subprocess.run(["osslsigncode", "sign", *arguments, "-h", "sha256", "-n", DESCRIPTION,
                                 "-in", path, "-out", signed], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if result.returncode != 0:
            if os.path.exists(signed):
                os.remove(signed)
            sys.exit(f"sign.py: osslsigncode could not sign {path}:\n{result.stderr.decode(errors='replace')}")
        os.replace(signed, path)
        print(f"signed {os.path.basename(path)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
