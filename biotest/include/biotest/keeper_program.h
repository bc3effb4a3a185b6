// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace biotest::keeper {

// Exit codes of the keeper.
enum ExitCode {
    kRunEnded = 0, // the result given, or the files refused before the sign-in
    kPrivilegeNotDropped = 1, // the system would not let it give up its privilege
    kMessageRefused = 2, // a message out of order or against the protocol's rules
    kWindowGone = 3, // the window closed the connection before the end of the run
    kNotAService = 4, // --service given, but not started by Windows' service manager
};

// The keeper program test-keeper: it opens the run's files in its working
// folder (with the account it may have been started with, kept only in the
// class's own folder: keeper_privilege.h), and serves one run to the window
// over its standard input and output.
//
//   test-keeper [--lock-patience-ms N]
//   test-keeper --service          (Windows: as the service manager starts it)
//
// N (0 to 60000) is how long a locked log is waited for, 5000 unless given;
// a keeper started with a privilege takes no argument. As a service it
// serves every window of the computer over a named pipe (keeper_service.h).
int runKeeper(int argc, char **argv);

} // namespace biotest::keeper
