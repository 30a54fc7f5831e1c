"""Draws an exported DXF with ezdxf's drawing add-on (matplotlib, Agg) into
a PNG of a fixed pixel size over a known drawing window, white paper, so
that the C++ tests can lay it over the screen's picture pixel for pixel.

    dxf_render.py in.dxf out.png width height xmin ymin xmax ymax

The window (xmin, ymin)-(xmax, ymax) is in drawing units and fills the
picture exactly; lines are drawn one pixel wide (the file carries no line
widths). Texts whose style names no font the reader has are drawn in
IPA Gothic, so that Japanese texts show their glyphs."""
import sys

import matplotlib

matplotlib.use("Agg")
# Hard edges: every pixel has an entity's colour or the paper's.
matplotlib.rcParams["lines.antialiased"] = False
matplotlib.rcParams["patch.antialiased"] = False
import matplotlib.pyplot as plt  # noqa: E402

from matplotlib import font_manager  # noqa: E402
from matplotlib.font_manager import FontProperties  # noqa: E402

import ezdxf  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.config import Configuration  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402

DPI = 100
# The face of texts whose style names a font the reader does not have (the
# file's TXT with its big font): one that has the Japanese glyphs.
font_manager.fontManager.defaultFamily["ttf"] = "IPAGothic"


def main(src, out, width, height, xmin, ymin, xmax, ymax):
    doc = ezdxf.readfile(src)
    msp = doc.modelspace()
    fig = plt.figure(figsize=(width / DPI, height / DPI), dpi=DPI)
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    ctx.set_current_layout(msp)
    ctx.current_layout_properties.set_colors("#ffffff")
    config = Configuration.defaults().with_changes(lineweight_scaling=0)
    backend = MatplotlibBackend(ax, adjust_figure=False, font=FontProperties(family="IPAGothic"))
    Frontend(ctx, backend, config=config).draw_layout(
        msp, finalize=False, layout_properties=ctx.current_layout_properties)
    ax.set_xlim(xmin, xmax)
    ax.set_ylim(ymin, ymax)
    ax.set_axis_off()
    ax.set_facecolor("#ffffff")
    fig.patch.set_facecolor("#ffffff")
    fig.savefig(out, dpi=DPI, facecolor="#ffffff")


if __name__ == "__main__":
    a = sys.argv
    main(a[1], a[2], int(a[3]), int(a[4]), float(a[5]), float(a[6]), float(a[7]), float(a[8]))
