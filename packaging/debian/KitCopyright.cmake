# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The package's copyright file (debian/copyright in the build folder), in
# Debian's machine-readable format. It holds the full text of the one licence
# Debian does not keep in /usr/share/common-licenses, CC-BY-SA-4.0, from
# LICENSES/, as the format wants it: each line indented by one blank, an
# empty line written as ".".

file(READ ${PROJECT_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt KIT_CC_BY_SA_4_0)
string(STRIP "${KIT_CC_BY_SA_4_0}" KIT_CC_BY_SA_4_0)
string(REGEX REPLACE "[ \t\r]+\n" "\n" KIT_CC_BY_SA_4_0 "${KIT_CC_BY_SA_4_0}")
# Twice: a run of empty lines shares its line ends between two matches.
string(REPLACE "\n\n" "\n.\n" KIT_CC_BY_SA_4_0 "${KIT_CC_BY_SA_4_0}")
string(REPLACE "\n\n" "\n.\n" KIT_CC_BY_SA_4_0 "${KIT_CC_BY_SA_4_0}")
string(REPLACE "\n" "\n " KIT_CC_BY_SA_4_0 " ${KIT_CC_BY_SA_4_0}")
configure_file(debian/copyright.in debian/copyright @ONLY)
