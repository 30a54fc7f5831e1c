"""Draws an exported DXF with ezdxf's drawing add-on (matplotlib, Agg) into
a PNG of a fixed pixel size over a known drawing window, white paper, so
that the C++ tests can lay it over the screen's picture pixel for pixel.

    dxf_render.py in.dxf out.png width height xmin ymin xmax ymax

The window (xmin, ymin)-(xmax, ymax) is in drawing units and fills the
picture exactly; lines are drawn one pixel wide (the file carries no line
widths)."""
import sys

import matplotlib

matplotlib.use("Agg")
# Hard edges: every pixel has an entity's colour or the paper's.
matplotlib.rcParams["lines.antialiased"] = False
matplotlib.rcParams["patch.antialiased"] = False
import matplotlib.pyplot as plt  # noqa: E402

import ezdxf  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.config import Configuration  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402

DPI = 100


def main(src, out, width, height, xmin, ymin, xmax, ymax):
    doc = ezdxf.readfile(src)
    msp = doc.modelspace()
    fig = plt.figure(figsize=(width / DPI, height / DPI), dpi=DPI)
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    ctx.set_current_layout(msp)
    ctx.current_layout_properties.set_colors("#ffffff")
    config = Configuration.defaults().with_changes(lineweight_scaling=0)
    backend = MatplotlibBackend(ax, adjust_figure=False)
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
