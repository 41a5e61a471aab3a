// The drawing records of the exchange state: the entity kind codes, the records of
// each kind, the order entries, the indicated points and the text styles, as the
// host's file holds them. Reached through gaibu/JwwGaibu.h.
#pragma once

#include <string>

namespace gaibu {

// Entity kind codes, as stored in TJwwEntNo::yn.
enum EntKind : int {
  kEntLine = 1,
  kEntCirc = 2,
  kEntArc = 3,
  kEntText = 4,
  kEntPnt = 5,
  kEntMark = 6,
  kEntDim = 7,
  kEntBlk = 8,
  kEntSld2 = 9,
  kEntSld3 = 10,
  kEntSld4 = 11,
  kEntSldC = 12,
  kEntSldE = 13,
  kEntSldO = 14,
  kEntSldG = 15,
};

// One point the user indicated before the host started the transformation.
struct TJwwIndPoint {
  bool flg = false;  // the host supplied this point
  double x = 0;
  double y = 0;
  int sta = 0;  // kind of indication from the key's suffix: 0, "-" 1, "ln" 2, "ci" 3, "ch" 4
};

// One entry of the order list: which table, which record.
struct TJwwEntNo {
  int yn = 0;  // entity kind code 1..15
  int no = 0;  // index into that kind's table
};

// The attributes every entity record begins with.
struct TJwwEntAttr {
  int IPNo = 0;  // indicated point tied to the entity ("hhp"), 0 for none
  int LGrp = 0;  // layer group 0..15
  int Lay = 0;   // layer 0..15
  int Col = 0;   // colour number; 10: the record's solid colour value
  int Ltp = 0;   // line type number
  int Wid = 0;   // line width
  int Attr = 0;  // bits 1, 2, 4, 8, 16 for "z1" .. "z5"
};

// A line; lines of one polyline group share a curve number.
struct TJwwEntLine {
  TJwwEntAttr att;
  int CrvNo = 0;  // polyline group, 0 when the line belongs to none
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A full circle.
struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;
};

// An arc, possibly of an ellipse.
struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;
  double sa = 0, ea = 0;  // start and end angle
  double he = 0;          // flattening ratio, 1 for a round arc
  double ka = 0;          // tilt angle
};

// A text with the style, text code and font in force when it was read or built.
struct TJwwEntText {
  TJwwEntAttr att;  // att.Col: the text's colour, its style's for styles 1..10 (A_Text with
                    // attributes at keeps at.Col)
  int no = 0;  // text kind 0..9, one per text key ("ch" 0 .. "c2" 9)
  int cc = 0;  // text code in force ("cc" key)
  int cn = 0;  // text style number; 1..10 name an entry of Mojisyu
  double mw = 0, mh = 0, md = 0;  // character width, height, spacing
  double x1 = 0, y1 = 0;          // start point
  double x2 = 0, y2 = 0;          // direction vector
  std::u16string fo;              // font name
  std::u16string st;              // the string
};

// A point.
struct TJwwEntPnt {
  TJwwEntAttr att;  // att.Col is the point colour
  double px = 0, py = 0;
};

// A point marker.
struct TJwwEntMark {
  TJwwEntAttr att;  // att.Col is the point colour
  double px = 0, py = 0;
  double bai = 0;  // size factor
  double ang = 0;  // angle, degrees
  int cod = 0;     // marker code
};

// A dimension entity: its line and its value text, each with attributes of its own.
struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;  // the dimension line
  TJwwEntText txt;  // the dimension value
};

// A block insertion (read, never written back).
struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0, py = 0;
  std::u16string nam;
};

// A solid band between two points.
struct TJwwEntSld2 {
  TJwwEntAttr att;
  int Color = 0;  // solid colour value r + g*256 + b*65536
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A solid triangle.
struct TJwwEntSld3 {
  TJwwEntAttr att;
  int Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

// A solid quadrilateral.
struct TJwwEntSld4 {
  TJwwEntAttr att;
  int Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

// A solid sector ("sc") or segment ("se") of a circle or ellipse.
struct TJwwEntSldC {
  TJwwEntAttr att;
  int Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0;
  double sa = 0, da = 0;  // the two angles of the sector, in the order of the line
  int fl = 0;             // code: 0, 5, 100 or -1 ("sc"); 0 or 100 ("se")
};

// A solid ring ("so") or ring sector ("sg").
struct TJwwEntSldD {
  TJwwEntAttr att;
  int Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
  double ri = 0;  // inner radius
};

// One buffered polyline segment of the writer.
struct TJwwPLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One text style of the host.
struct TJwwMojisyu {
  double MjsW = 0;  // character width
  double MjsH = 0;  // character height
  double MjsD = 0;  // character spacing
  int MjsC = 0;     // colour number
};

}  // namespace gaibu
