# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by what fetches from Debian's own archive for Debian 12 (the Qt
# builds' source, the Debian 12 test beds), so that both find it the same way.

# debian_archives: the machine's apt sources for Debian's own Debian 12
# archive (by the Origin of its Release file; other vendors' archives for
# bookworm are left out), one "URI SUITE COMPONENT" a line. The lists are
# read through an apt cache of its own: the machine's is rebuilt, and
# unreadable meanwhile ("built for different architectures"), whenever a run
# adds an architecture to dpkg.
debian_archives() {
    local cache status=0
    cache="$(mktemp -d)"
    # shellcheck disable=SC2016 # apt's own placeholders
    apt-get -o "Dir::Cache=$cache" indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Identifier: Packages' 'Origin: Debian' | awk '$2 ~ /^bookworm(-updates|-security)?$/' |
        sort -u || status=$?
    rm -rf "$cache"
    return "$status"
}
