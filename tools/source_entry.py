#!/usr/bin/env python3
"""Writes the apt sources file that lets `apt-get source` fetch from the package archives apt already uses.

Each enabled binary entry ("deb") of /etc/apt/sources.list and /etc/apt/sources.list.d/, in the one-line or the
deb822 format, gets a source entry ("deb-src") with the same URIs, suites, components and key, unless one is
there already. Prints "changed" when it wrote the file, so that the caller knows to update apt's lists.
Usage: source_entry.py OUTPUT_FILE   (a .sources file under /etc/apt/sources.list.d/)
"""
import glob
import os
import sys


def one_line_entries(path):
    entries = []
    with open(path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            words = line.split("#", 1)[0].split()
            if not words or words[0] not in ("deb", "deb-src"):
                continue
            kind, words = words[0], words[1:]
            options = {}
            if words and words[0].startswith("["):
                # Options may be spread over several words: "[ arch=amd64 signed-by=/k.gpg ]".
                option_words = []
                while words:
                    word = words.pop(0)
                    option_words.append(word)
                    if word.endswith("]"):
                        break
                for option in " ".join(option_words).strip("[] ").split():
                    name, _, value = option.partition("=")
                    options[name.lower()] = value
            if len(words) < 2:
                continue
            entries.append({"types": [kind], "uris": [words[0]], "suites": [words[1]], "components": words[2:],
                            "signed-by": options.get("signed-by", ""), "enabled": True})
    return entries


def deb822_entries(path):
    entries = []
    with open(path, encoding="utf-8", errors="replace") as text:
        stanzas = text.read().split("\n\n")
    for stanza in stanzas:
        fields = {}
        name = None
        for line in stanza.splitlines():
            if line.startswith("#") or not line.strip():
                continue
            if line[0] in " \t" and name:
                fields[name] += "\n" + line.strip()
                continue
            name, _, value = line.partition(":")
            name = name.strip().lower()
            fields[name] = value.strip()
        if "types" not in fields or "uris" not in fields:
            continue
        entries.append({"types": fields["types"].split(), "uris": fields["uris"].split(),
                        "suites": fields.get("suites", "").split(), "components": fields.get("components", "").split(),
                        "signed-by": fields.get("signed-by", ""),
                        "enabled": fields.get("enabled", "yes").lower() not in ("no", "false", "0")})
    return entries


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: source_entry.py OUTPUT_FILE")
    output = sys.argv[1]
    files = ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list"))
    entries = [entry for path in files if os.path.isfile(path) for entry in one_line_entries(path)]
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        if os.path.abspath(path) != os.path.abspath(output):
            entries += deb822_entries(path)
    entries = [entry for entry in entries if entry["enabled"]]

    have_sources = {(uri, suite) for entry in entries if "deb-src" in entry["types"]
                    for uri in entry["uris"] for suite in entry["suites"]}
    stanzas = []
    for entry in entries:
        if "deb" not in entry["types"]:
            continue
        pairs = [(uri, suite) for uri in entry["uris"] for suite in entry["suites"]]
        if not pairs or all(pair in have_sources for pair in pairs):
            continue
        have_sources.update(pairs)
        stanza = ["Types: deb-src", "URIs: " + " ".join(entry["uris"]), "Suites: " + " ".join(entry["suites"])]
        if entry["components"]:
            stanza.append("Components: " + " ".join(entry["components"]))
        if entry["signed-by"]:
            # A key written inline keeps its continuation lines, each indented.
            key_lines = entry["signed-by"].split("\n")
            stanza.append("Signed-By: " + key_lines[0])
            stanza += [" " + (line if line else ".") for line in key_lines[1:]]
        stanzas.append("\n".join(stanza))

    text = "# Source entries for apt-get source, mirroring the binary ones; written by Wordmere's tools/setup.sh.\n"
    text += "\n\n".join(stanzas) + "\n"
    old = None
    if os.path.isfile(output):
        with open(output, encoding="utf-8") as existing:
            old = existing.read()
    if not stanzas:
        if old is not None:
            os.remove(output)
            print("changed")
        return
    if old != text:
        with open(output, "w", encoding="utf-8") as written:
            written.write(text)
        print("changed")


if __name__ == "__main__":
    main()
