#!/usr/bin/env python3
"""The layering of docs/architecture.md held against the code.

The map is the table under the heading "Layers" of docs/architecture.md: one row per folder, its
second column naming in backticks the folders it builds on. Every quoted #include of a project
header in a folder's sources must name the folder itself or one the map lets it build on, and the
map itself must have no cycle, so that "dependencies point one way" stays true as folders are
added. Usage: layers_test.py SOURCE_DIR
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/', re.MULTILINE)
ROW = re.compile(r"^\|\s*`([A-Za-z0-9_]+)/?`\s*\|([^|]*)\|", re.MULTILINE)
NAME = re.compile(r"`([A-Za-z0-9_]+)/?`")


def read_map(doc: pathlib.Path) -> dict[str, set[str]]:
    text = doc.read_text(encoding="utf-8")
    start = text.find("## Layers")
    if start < 0:
        sys.exit(f"{doc}: no heading 'Layers'")
    end = text.find("\n## ", start + 1)
    section = text[start : end if end > 0 else len(text)]
    layers = {m.group(1): set(NAME.findall(m.group(2))) for m in ROW.finditer(section)}
    if not layers:
        sys.exit(f"{doc}: the 'Layers' section has no table of folders")
    return layers


def find_cycle(layers: dict[str, set[str]]) -> list[str] | None:
    state: dict[str, int] = {}
    path: list[str] = []

    def visit(layer: str) -> list[str] | None:
        state[layer] = 1
        path.append(layer)
        for below in sorted(layers.get(layer, ())):
            if state.get(below) == 1:
                return path[path.index(below) :] + [below]
            if below not in state:
                found = visit(below)
                if found:
                    return found
        path.pop()
        state[layer] = 2
        return None

    for layer in sorted(layers):
        if layer not in state:
            found = visit(layer)
            if found:
                return found
    return None


def main() -> int:
    root = pathlib.Path(sys.argv[1]).resolve()
    layers = read_map(root / "docs" / "architecture.md")
    faults = []
    for layer, below in sorted(layers.items()):
        for name in sorted(below - set(layers)):
            faults.append(f"the map: {layer} builds on {name}, which is not a layer of the map")
        folder = root / layer
        if not folder.is_dir():
            faults.append(f"the map names {layer}/, which is not a folder")
            continue
        for source in sorted(folder.rglob("*")):
            if source.suffix not in SOURCE_SUFFIXES or not source.is_file():
                continue
            text = source.read_text(encoding="utf-8", errors="replace")
            for included in sorted(set(INCLUDE.findall(text))):
                if included != layer and included in layers and included not in below:
                    faults.append(
                        f"{source.relative_to(root)}: includes {included}/, which {layer}/ may not"
                        f" build on"
                    )
    cycle = find_cycle(layers)
    if cycle:
        faults.append("the map has a cycle: " + " -> ".join(cycle))
    for fault in faults:
        print(fault)
    print(f"{len(layers)} layers checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
