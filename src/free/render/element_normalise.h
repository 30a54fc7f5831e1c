#pragma once
// The rewrites that older drawings and some fresh elements need before they
// are drawn, printed, exported or saved: done once when a sheet is read and
// when an element is committed, so that every output sees the same data
// and a drawing pass changes nothing in the store.
//
//  - kind 21 becomes 20 (ellipse), 121 becomes 120 (filled ellipse);
//  - the corner ellipse of a rounded box (4, 104, 106) is held to 10,000
//    units each way;
//  - an arc (15, 25) narrower than 100 sheet units loses its dash kind;
//  - a vertical wall joins the horizontal walls whose ends it meets;
//  - an orthogonal polyline (6) with an image cut-out becomes a free
//    polyline (7), every vertex;
//  - a filled spline, cloud line or Bezier curve (8, 9, 12) of fewer than
//    three vertices becomes unfilled;
//  - a triangle (43) with an angle is turned once: its corners take the
//    turned places about their centroid and the angle becomes 0;
//  - the old chord and sector codes 119, 124 become 151 and 125 becomes 160,
//    and their old fill words (a basic colour number x 10,000,000) the RGB
//    value of that colour (16: no fill);
//  - an image (59, 99) with a colour and mirror word below 100 takes + 100;
//  - the angle of a slanted auxiliary line (93) is brought to 0..359;
//  - a paragraph text (51) read without a text slot is marked deleted.
namespace freerender {

// Element `index` of surface 1..4, with `count` the surface's element count
// to read chains and walls against (the store's count when 0).
// read: the element comes from a sheet just read.
void NormaliseElement(int surface, int index, int count = 0, bool read = false);
// Every element of a sheet just read.
void NormaliseSurface(int surface);

}  // namespace freerender
