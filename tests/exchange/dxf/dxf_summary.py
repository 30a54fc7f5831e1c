"""Reads an exported DXF with ezdxf, the independent reader, and prints
what the C++ tests compare: the entity counts, then one line per entity
with its main values (coordinates rounded to 0.001, texts as UTF-8)."""
import sys

import ezdxf
from ezdxf import recover


def fmt(v):
    return "%.3f" % v


def main(path):
    doc, auditor = recover.readfile(path)
    if auditor.has_errors:
        print("ERRORS", len(auditor.errors))
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    counts = {}
    lines = []
    for e in msp:
        t = e.dxftype()
        counts[t] = counts.get(t, 0) + 1
        if t == "POLYLINE":
            for v in e.vertices:
                counts["VERTEX"] = counts.get("VERTEX", 0) + 1
            pts = " ".join(fmt(v.dxf.location.x) + "," + fmt(v.dxf.location.y) for v in e.vertices)
            lines.append("POLYLINE %s %s" % (e.dxf.layer, pts))
        elif t == "LINE":
            s, d = e.dxf.start, e.dxf.end
            lines.append("LINE %s %d %s %s,%s %s,%s" % (e.dxf.layer, e.dxf.color, e.dxf.linetype,
                                                        fmt(s.x), fmt(s.y), fmt(d.x), fmt(d.y)))
        elif t == "CIRCLE":
            c = e.dxf.center
            lines.append("CIRCLE %s %d %s,%s r=%s" % (e.dxf.layer, e.dxf.color, fmt(c.x), fmt(c.y), fmt(e.dxf.radius)))
        elif t == "ARC":
            c = e.dxf.center
            lines.append("ARC %s %d %s,%s r=%s %s %s" % (e.dxf.layer, e.dxf.color, fmt(c.x), fmt(c.y),
                                                       fmt(e.dxf.radius), fmt(e.dxf.start_angle), fmt(e.dxf.end_angle)))
        elif t == "SOLID":
            pts = " ".join(fmt(p.x) + "," + fmt(p.y) for p in (e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3))
            lines.append("SOLID %s %d %s" % (e.dxf.layer, e.dxf.color, pts))
        elif t == "TEXT":
            p = e.dxf.insert
            lines.append("TEXT %s %d %s,%s h=%s r=%s %s %s" % (e.dxf.layer, e.dxf.color, fmt(p.x), fmt(p.y),
                                                             fmt(e.dxf.height), fmt(e.dxf.rotation), e.dxf.style,
                                                             e.dxf.text))
        else:
            lines.append(t)
    print("CODEPAGE", doc.header.get("$DWGCODEPAGE", ""))
    for k in sorted(counts):
        print("COUNT", k, counts[k])
    for l in lines:
        print(l)


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8")
    main(sys.argv[1])
