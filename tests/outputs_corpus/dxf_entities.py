"""Reads an exported DXF with ezdxf, the independent reader, and prints one
line per entity of the model space for the sheet corpus to compare:
type, ACI colour, true colour (-1 none), line type, the extents
(xmin ymin xmax ymax, drawing units) and, for texts, the plain text."""
import sys

import ezdxf
from ezdxf import bbox


def main(path):
    doc = ezdxf.readfile(path)
    for e in doc.modelspace():
        t = e.dxftype()
        try:
            box = bbox.extents([e], fast=True)
        except Exception:  # an entity ezdxf cannot measure
            continue
        if not box.has_data:
            continue
        tc = e.dxf.true_color if e.dxf.hasattr("true_color") else -1
        lt = e.dxf.linetype if e.dxf.hasattr("linetype") else "BYLAYER"
        if lt.upper() == "BYLAYER":
            layer = doc.layers.get(e.dxf.layer) if e.dxf.hasattr("layer") else None
            if layer is not None:
                lt = layer.dxf.linetype
        text = ""
        if t == "TEXT":
            text = e.plain_text()
        elif t == "MTEXT":
            text = e.plain_text()
        elif t == "HATCH":
            text = "solid" if e.dxf.solid_fill else "pattern"
        text = text.replace("\n", " ").replace("\r", " ")
        print("%s %d %d %s %.3f %.3f %.3f %.3f %s" % (t, e.dxf.color, tc, lt.replace(" ", "_"), box.extmin.x,
                                                     box.extmin.y, box.extmax.x, box.extmax.y, text))


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8")
    main(sys.argv[1])
