"""Reads an exported DXF with ezdxf, the independent reader, and prints
every repair its reader and its audit make: one "FIX code message" or
"ERROR code message" line each, then "FIXES n" and "ERRORS n". A file
that peers read as written prints "FIXES 0" and "ERRORS 0"."""
import sys

from ezdxf import recover


def main(path):
    doc, auditor = recover.readfile(path)
    # The reader's own repairs come first, then those of a full audit.
    fixes = list(auditor.fixes)
    errors = list(auditor.errors)
    audit = doc.audit()
    fixes += list(audit.fixes)
    errors += list(audit.errors)
    for e in fixes:
        print("FIX", e.code, e.message)
    for e in errors:
        print("ERROR", e.code, e.message)
    print("VERSION", doc.dxfversion)
    print("FIXES", len(fixes))
    print("ERRORS", len(errors))


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8")
    main(sys.argv[1])
