#!/usr/bin/env python3
"""What namesakes_test.py reads as the global classes of a source file,
checked on small sources: literals and numbers hide nothing that follows.

    namesakes_reading_test.py
"""
import os
import sys
import tempfile

# Read where it lies, leaving no compiled copy in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from namesakes_test import global_classes  # noqa: E402

# A source, and the global classes it defines.
CASES = [
    ("constexpr int kThousand = 1'000;\nstruct After {};\n", ["After"]),
    ("constexpr unsigned kMask = 0xFF'FF;\nclass After {};\n", ["After"]),
    ("char open = '{';\nstruct After {};\n", ["After"]),
    ("const char* s = \"it's\";\nstruct After {};\n", ["After"]),
    ("namespace inner { struct Hidden {}; }\nstruct After {};\n", ["After"]),
]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "source.h")
        for source, expected in CASES:
            with open(path, "w", encoding="utf-8") as f:
                f.write(source)
            found = global_classes(path)
            if found != expected:
                failures.append(f"{source!r}: {found}, not {expected}")
    for failure in failures:
        print(failure)
    print("FAIL" if failures else "PASS")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
