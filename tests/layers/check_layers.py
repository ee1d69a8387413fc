#!/usr/bin/env python3
"""Checks the product's include structure: no include circle between files, and each folder keeps its layer.

A file and its header count as one node, so a .cpp that includes a header whose .cpp includes the first
file's header is a circle too. Prints every breach and exits non-zero when there is one.
"""
import os
import re
import sys

# The core's folders, each after those it may include: text below everything, then what is built on text alone,
# then what needs one of those.
CORE_LAYERS = {
    "core/text": set(),
    "core/messages": {"core/text"},
    "core/articles": {"core/text"},
    "core/languages": {"core/text"},
    "core/capture": {"core/text"},
    "core/speech": {"core/text", "core/capture"},
    "core/options": {"core/languages", "core/text"},
}
PRODUCT_FOLDERS = ["program", "core", *CORE_LAYERS, "forms", "dictionary", "desktop", "settings", "info", "ui", "app", "resources",
                   "tools/article_compiler"]
# What a folder may include of the product, besides itself; "core" stands for every folder of the core.
ALLOWED = {
    "core": set(),
    **CORE_LAYERS,
    "forms": {"core"},
    "resources": set(),
    "program": {"core", "resources"},
    "dictionary": {"program", "core", "forms", "resources"},
    "desktop": {"program", "core", "resources"},
    "settings": {"program", "core", "resources"},
    "info": {"program", "core", "resources"},
    "ui": {"program", "core", "forms", "resources", "dictionary", "desktop", "settings", "info"},
    "app": {"program", "core", "forms", "resources", "dictionary", "desktop", "settings", "info", "ui"},
    # The article compiler is a Linux tool over the core's text functions, which it shares with the program.
    "tools/article_compiler": {"core"},
}
# Folders that show nothing: no message box or dialog of their own.
SILENT = {"core", "forms", "program", "dictionary", "tools/article_compiler"}
# The one "Info Message" box, below every folder that tells the user something; the silent folders still may not
# call it.
INFO_MESSAGE_FILES = {"program/info_message.h", "program/info_message.cpp"}
INFO_MESSAGE_CAPTION = '"Info Message"'
# Everything the user is told goes through that box; only real questions (Yes or No) keep a box of their own,
# and only here: the article editor's Delete and the Languages dialog's two.
QUESTION_FILES = {"ui/article_editor.cpp", "ui/language_dialog.cpp"}
MESSAGE_BOX = re.compile(r'\bMessageBox\w*\s*\(')
OK_ONLY_BOX = re.compile(r'\bMB_OK\b(?!CANCEL)')
# The globals the program shares through headers, each set once at start-up or by the user's choice: the module
# instance, the stored options and the window's topmost state. Anything else is passed to what needs it.
SHARED_GLOBALS = {"program/program_handles.h", "settings/settings_file.h", "settings/always_on_top.h"}
SHARED_GLOBAL = re.compile(r'^\s*extern\s+(?!const\b|constexpr\b|"C"|template\b)', re.MULTILINE)
# The main window's record owns the window's controls; what starts and ends with the program is start-up's.
WINDOW_RECORD_FILES = {"app/main_window.h", "app/main_window.cpp"}
WINDOW_RECORD_MAY_NOT_INCLUDE = {"desktop", "info"}
# Folders built natively too, which never include a Windows header.
PLATFORM_FREE = {"core", "forms", "tools/article_compiler"}
WINDOWS_HEADERS = re.compile(r'#\s*include\s*<(windows|commctrl|commdlg|shellapi|richedit|winspool|sapi|wininet|cderr)\.h>',
                             re.IGNORECASE)
PROJECT_INCLUDE = re.compile(r'#\s*include\s*"([^"]+)"')
SHOWS_WINDOW = re.compile(r'\b(MessageBox\w*|DialogBox\w*|CreateDialog\w*|ShowInfoMessage)\s*\(')


def product_files(root):
    seen = set()
    for folder in PRODUCT_FOLDERS:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                path = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
                if name.endswith((".h", ".cpp", ".inc", ".rc")) and path not in seen:
                    seen.add(path)
                    yield path


def folder_of(path):
    """The product folder that holds `path`, the longest that matches."""
    matches = [folder for folder in PRODUCT_FOLDERS if path.startswith(folder + "/")]
    return max(matches, key=len) if matches else None


def may_include(folder, target_folder):
    if target_folder == folder or target_folder in ALLOWED[folder]:
        return True
    return target_folder.startswith("core/") and "core" in ALLOWED[folder]


def layer_of(folder):
    """The folder whose rules of windows and headers apply: the core's folders follow the core's."""
    return "core" if folder.startswith("core/") else folder


def node_of(path):
    return os.path.splitext(path)[0]


def find_circle(graph):
    """One circle of the graph as a list of nodes, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for target in sorted(graph.get(node, ())):
            if state.get(target) == "open":
                return stack[stack.index(target):] + [target]
            if target not in state:
                found = visit(target)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root):
    breaches = []
    graph = {}
    for path in product_files(root):
        folder = folder_of(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            text = source.read()
        node = node_of(path)
        graph.setdefault(node, set())
        if layer_of(folder) in PLATFORM_FREE and WINDOWS_HEADERS.search(text):
            breaches.append(f"{path}: the platform-free {folder}/ includes a Windows header")
        if layer_of(folder) in SILENT and path not in INFO_MESSAGE_FILES and SHOWS_WINDOW.search(text):
            breaches.append(f"{path}: {folder}/ shows nothing itself, but this file opens a window or message box")
        if path not in INFO_MESSAGE_FILES and INFO_MESSAGE_CAPTION in text:
            breaches.append(f"{path}: shows an Info Message box of its own instead of through ShowInfoMessage")
        if path not in INFO_MESSAGE_FILES and path not in QUESTION_FILES and MESSAGE_BOX.search(text):
            breaches.append(f"{path}: calls a message box of its own; tell the user through ShowInfoMessage")
        if path in QUESTION_FILES and OK_ONLY_BOX.search(text):
            breaches.append(f"{path}: an OK-only box is no question; tell the user through ShowInfoMessage")
        if path.endswith(".h") and path not in SHARED_GLOBALS and SHARED_GLOBAL.search(text):
            breaches.append(f"{path}: shares a global; pass it to what needs it")
        for included in PROJECT_INCLUDE.findall(text):
            target_folder = folder_of(included)
            if target_folder is None:
                continue
            if not may_include(folder, target_folder):
                breaches.append(f"{path}: {folder}/ may not include {included}")
            if path in WINDOW_RECORD_FILES and target_folder in WINDOW_RECORD_MAY_NOT_INCLUDE:
                breaches.append(f"{path}: the window record may not include {included}; start-up and EndProgram own it")
            target = node_of(included)
            if target != node:
                graph[node].add(target)
    circle = find_circle(graph)
    if circle:
        breaches.append("include circle: " + " -> ".join(circle))
    return breaches


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    breaches = check(root)
    for breach in breaches:
        print(breach)
    if not breaches:
        print(f"{sum(1 for _ in product_files(root))} product files: no include circle, every folder in its layer")
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
