// The exchange state between an external transformation and the host CAD: what the
// host wrote into JWC_TEMP.TXT (header, current and pending attributes, indicated
// points, entities) and the command lines the transformation hands back.
//
// One TJGdata lives for one run:
//   1. the reader (OpenTempFile, LoadTempFile, LoadTempPath or ReadTempText) fills
//      it from the host's file (a second read adds to what the first left, as it
//      does for an answer after BeginAnswer);
//   2. S_Init resets the pending attributes and sets every force flag: from then on
//      they are the writer's record of what it wrote last (its change tracking);
//   3. attribute commands (S_LGrp ...), drawing commands (S_Line ...) and the
//      re-emission of held entities (S_EntAll ...) append lines to t_Mem;
//   4. SaveTempFile (or SaveTempPath) stores them as the file the host reads back.
// The builders (A_Line ...) add entities to the tables from code, as the reader does
// from the file; RemoveEnts takes entities out with their order entries.
// docs/gaibu.md is the guide. Nothing here throws for what a file or the arguments
// hold (degenerate input is dropped without a message); where memory runs out, the
// reading entries say so by their result, and the others let std::bad_alloc through.
//
// Conventions of every declaration below: coordinates are drawing units, angles
// degrees counter-clockwise from +x; "mode 1" means a colour or line-type argument
// is a position in the host's list and is mapped with GetColorItems/GetLtypeItems
// first, any other mode that it already is the host's number. Two points coincide
// when both coordinate differences are below 1e-10.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/read_listener.h"  // what the reader tells of each line
#include "gaibu/records.h"        // the drawing records and the entity kind codes

namespace gaibu {

// What loading the exchange file found; see TJGdata::LoadTempFile.
enum class TempFileStatus {
  Read,         // the file was loaded and read
  Missing,      // no file of that name (or an empty name): nothing read
  Unreadable,   // the file exists but could not be read: nothing read, or, when
                // reading failed part way, the state back at its initial values
  OutOfMemory,  // the file, or what it holds, does not fit in memory: the state is
                // back at its initial values, as if nothing had been read
};

struct TJGdataAccess;  // the library's own way into the private state (gaibu/access.h)

// What a transformation's answer takes from the state of its host (BeginAnswer
// assigns it whole): the drawing header, the host's current attributes, the
// indicated points, the layer tables and the display colours. A field an answer is
// to start from belongs here; one that it is not (an entity table, the output, what
// the reader or writer has pending) belongs to TJGdata itself.
struct TJGdataSettings {
  // ---- Drawing header, as the host announced it ----
  bool MojiCode = false;  // the exchange file was UTF-8; the writer stores UTF-8 too
  double Jikukaku = 0;    // the drawing's axis angle ("hk")
  std::u16string ZumenFile;            // the drawing's file name ("file=")
  std::array<double, 16> LGrpScale{};  // drawing units per paper mm; index = layer group
  double ZumenXsize = 1189, ZumenYsize = 841;  // paper size
  std::array<TJwwMojisyu, 11> Mojisyu{};  // the host's text styles; index 1..10, entry 0 unused
  std::array<int, 356> RGB{};  // values of the "hrgb" line, in order
  bool Zusun = false;          // coordinates at paper size ("bz"); re-emission repeats it
  double AreaX1 = 0, AreaY1 = 0, AreaX2 = 0, AreaY2 = 0;  // the "hn" rectangle

  // ---- Current attributes of the host: the first occurrence of each key since
  // DataInit or S_Init (CurFont: the first font line that is not empty) ----
  int CurLGrp = 0, CurLay = 0, CurCol = 1, CurLtp = 1, CurWid = 0;
  int CurMjs = 1;  // text style; 0 the free size below
  double CurMjsW = 2, CurMjsH = 2, CurMjsD = 0;
  int CurMjsC = 1;
  std::u16string CurFont;

  // ---- Indicated points and layer tables ----
  std::array<TJwwIndPoint, 100> IPoints{};  // index = point number 1..99; entry 0 unused
  int IPointN = 0;    // point lines accepted (not the highest number)
  bool WidF = false;  // the host sent a width line; only then are widths written
  std::array<int, 16> LGrpStat{};             // state value per layer group
  std::array<std::u16string, 16> LGrpName{};  // name per layer group
  std::array<int, 256> LayStat{};             // index = group * 16 + layer
  std::array<std::u16string, 256> LayName{};  // index = group * 16 + layer

  // ---- Display colours (r + g*256 + b*65536) last given to the builders ----
  int aCol = 0;
  int aSCol = 0;
};

class TJGdata : public TJGdataSettings {
 public:
  TJGdata();            // Create: every field at its initial value
  virtual ~TJGdata();   // Destroy
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  // ---- State -------------------------------------------------------------
  // Back to the initial values, every table emptied (RGB alone is kept).
  void DataInit();
  // Releases every table; counts stay as they are, so DataInit must follow unless
  // the state is being destroyed.
  void DataFree();
  // Appends (a_yn, a_no) to the order list EntNo; EntN follows.
  void SetEntNo(int a_yn, int a_no);
  // Copies the pending attributes (w_IPNo, w_LGrp, w_Lay, w_Col, w_Ltp, w_Wid,
  // w_Attr) into at.
  void SetEntAttr(TJwwEntAttr& at) const;
  // a1 = a2, all seven fields.
  void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) const;

  // ---- Reader ------------------------------------------------------------
  // Reads exchange text already in memory, the bytes of a whole file: the encoding
  // comes from its byte-order mark (UTF-8, UTF-16 LE/BE, else the legacy code
  // page); MojiCode becomes true exactly for UTF-8. Unknown lines are ignored.
  // False when memory ran out part way: the state is then back at its initial
  // values (DataInit) with its tables released, and the caller may go on.
  bool ReadTempText(std::string_view bytes);
  // Reads the file fn as ReadTempText reads bytes, a block at a time: the file is
  // never held whole. A missing file, or one that cannot be opened, reads nothing:
  // the state keeps its values and MojiCode becomes false. When reading fails part
  // way (Unreadable), or what the file holds does not fit in memory (OutOfMemory),
  // the state is set back to its initial values.
  TempFileStatus LoadTempFile(const std::u16string& fn);
  // LoadTempFile for a native path, such as a file name a command line gave in
  // bytes that are not UTF-8.
  TempFileStatus LoadTempPath(const std::filesystem::path& fn);
  // LoadTempFile for callers that do not ask what happened: always false.
  bool OpenTempFile(const std::u16string& fn);
  // The listener the reading functions above tell about every line of a file (not
  // owned; nullptr, the default, for none). Without one they do no work for it;
  // with one they read the same state.
  void SetReadListener(ReadListener* listener);

  // ---- A transformation's answer, read as the host carries it out -------------
  // Readies this state to read the command lines a transformation wrote back to
  // host (the state read from the host's own file; it may be this state itself):
  // this state takes host's header, styles, layer tables, current attributes and
  // indicated points, holds no entity and an empty output buffer, and what the
  // next entity read takes is what the host starts an answer from: its current
  // layer group, layer, colour (for points too), line type, width, text style and
  // font, with no flag, text code, polyline or dimension pending. A reading entry
  // (ReadTempText, LoadTempFile, LoadTempPath) then reads the answer; its attribute
  // lines change what the entities after them take, never the current attributes,
  // but for a host that sent no font line: the answer's first font becomes CurFont.
  void BeginAnswer(const TJGdata& host);

  // ---- Output buffer and file ----------------------------------------------
  // Appends s as one command line; CR and LF in s are dropped, so it stays one line.
  void SendMem(const std::u16string& s);
  // Sets every force flag and puts the pending attributes back to their initial
  // values (which the builders then store too): the next command of every attribute
  // writes its line. Writes nothing; the buffer, the tables and the entity state
  // (indicated point, flags) stay.
  void S_Init();
  // Appends "h#" + s, a comment line for the host.
  void S_Comment(const std::u16string& s);
  // Appends "hn" and AreaX1, AreaY1, AreaX2, AreaY2.
  void S_Area();
  // Empties the buffer (the user gave up); the change tracking stays as it was.
  void StopJwwGaibu();
  // Stores the buffer as fn ("hq" alone when empty), each line ending in CR LF,
  // UTF-8 with mark when MojiCode, else the legacy code page, as WriteFileAtomic
  // stores (platform/files.h): normally fn is the complete new file or absent
  // afterwards; in a folder that takes no new file it is written in place. True on
  // success.
  bool SaveTempFile(const std::u16string& fn);
  // SaveTempFile for a native path: the same bytes, stored the same way.
  bool SaveTempPath(const std::filesystem::path& fn);
  // What the texts of the output buffer lose when it is stored (or its bytes taken):
  // the characters the file's encoding has no form for are written as "?". The
  // answer is written in the encoding of the host's own file: code page 932 for a
  // file without a byte-order mark (no "é", "😀", "−", nothing beyond the BMP), UTF-8
  // with one (nothing lost). A lone surrogate is lost in both. Ask after the commands
  // are written, before or after SaveTempFile.
  struct TextLoss {
    long long characters = 0;  // how many characters are lost in the whole buffer
    char32_t first = 0;        // the first of them, in the order of the commands
    int line = -1;             // the command it is in, as an index into t_Mem; -1: none
  };
  TextLoss LostCharacters() const;
  // The bytes SaveTempFile would store, into bytes; false, bytes empty, when memory
  // ran out. For reading the answer back before it is stored (BeginAnswer).
  bool TempFileBytes(std::string& bytes) const;

  // ---- Attribute commands ----------------------------------------------------
  // Each writes its line only when its value differs from the one written last, or
  // on its first call after S_Init; so they may be repeated before every entity.
  // Layer group as "lg" + upper-case hexadecimal; a changed group forces the next
  // layer line.
  void S_LGrp(int lgrp);
  // Layer as "ly" + upper-case hexadecimal.
  void S_Lay(int lay);
  // Colour number as "lc" + col; mode 1 maps a list position first.
  void S_Col(int col, int mode);
  // Line type as "lt" + ltp; mode 1 maps a list position first.
  void S_Ltp(int ltp, int mode);
  // Width as "lw" + wid, only when the host sent widths (WidF); -1 means CurWid,
  // values outside 0..30000 become 0.
  void S_Wid(int wid);
  // Text style "cn" + mjs, or for style 0 the free size "cn0 mw mh md col"; mode 1
  // maps col. A style outside 0..10 means the host's current style.
  void S_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
  // Text code "cc" + mbs; outside 0..8 becomes 0.
  void S_Mbs(int mbs);
  // Font line cn"$ + name; an empty name or "<>" means CurFont.
  void S_Font(const std::u16string& fnt);
  // Point colour "pn" + col; mode 1 maps a list position first.
  void S_PCol(int col, int mode);
  // Solid colour "lc10 " + RGB value; values outside 0..16777215 become 0.
  void S_SCol(int col);
  // S_SCol(r + g*256 + b*65536), each component outside 0..255 becoming 0.
  void S_SColRGB(int r, int g, int b);
  // Attribute flags, not tracked: "z1" .. "z5" for bits 1, 2, 4, 8, 16 (8 only
  // without 16); other bits are ignored.
  void S_Attr(int att);
  // The same with one argument per flag.
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  // The same with one argument per flag, non-zero meaning set.
  void S_Attr(int at1, int at2, int at3, int at4, int at5);
  // Colour list position to colour number: 0 or below CurCol, 1..9 themselves,
  // 10 and above col + 91.
  int GetColorItems(int col) const;
  // Line-type list position to line-type number: 0 or below CurLtp, 1..9
  // themselves, 10..18 ltp + 1, 19 and above ltp + 12.
  int GetLtypeItems(int ltp) const;
  // Colour number to its display colour r + g*256 + b*65536; 0 for unknown numbers.
  int GetColorDisp(int col) const;

  // ---- Drawing commands (no attributes; degenerate input appends nothing) ----
  // "x1 y1 x2 y2"; refused when the ends coincide.
  void S_Line(double x1, double y1, double x2, double y2);
  // "pl": the lines up to "#" form one polyline group.
  void S_PLineStart();
  // "#": ends the polyline group.
  void S_PLineEnd();
  // Appends a segment to the segment list t_PLine; writes nothing.
  void S_PLineSet(double px1, double py1, double px2, double py2);
  // Empties the segment list; writes nothing.
  void S_PLineReset();
  // Writes the segment list: one segment as a line, more as a bracketed group.
  void S_PLine();
  // "pt x y".
  void S_Ten(double x, double y);
  // "pt x y bai ang cod"; cod outside -7..11 becomes -3, |bai| <= 1e-10 becomes 1.
  void S_Mark(double x, double y, double bai, double ang, int cod);
  // "ci x y r"; refused when r <= 1e-10.
  void S_Circle(double x, double y, double r);
  // "ci x y r sa ea h ka"; refused when r <= 1e-10 or |h| <= 1e-10.
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  // Text of kind no (1..9 "cv" .. "c2", others "ch") from (x1, y1) along (x2, y2);
  // refused for a zero direction or a text of nothing but blanks.
  void S_Text(int no, double x1, double y1, double x2, double y2, const std::u16string& m);
  // Dimension: "msg", the line, its "cs" text; an m of nothing but blanks writes the
  // length.
  // Refused when the line's ends coincide or the direction is zero.
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
             double tx2, double ty2, const std::u16string& m);
  // "sl" band; refused when the points coincide.
  void S_Solid2(double x1, double y1, double x2, double y2);
  // "sl" triangle; refused when any two corners coincide.
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  // "sl" quadrilateral, reduced to a triangle (or nothing) when corners coincide.
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  // "sc" sector; refused for r or |h| <= 1e-10 and cod other than 0, 5, 100, -1.
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int cod);
  // "se" segment; refused for r or |h| <= 1e-10 and cod other than 0, 100.
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int cod);
  // "so" ring; refused for r, ri or |h| <= 1e-10 and ri >= r - 1e-10.
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  // "sg" ring sector; refused as S_SolidO.
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // ---- Builders: pending attributes ------------------------------------------
  // The attributes the following builders store. They write nothing and set no
  // force flag, but they share their fields with the writer's record of what it
  // wrote last: an A_ setter can make the next S_ command of the same value write
  // nothing, and every S_ attribute command sets what the next builder stores.
  // aCol/aSCol receive the display colour given.
  // Layer group, stored as given.
  void A_LGrp(int lgrp);
  // Layer, stored as given.
  void A_Lay(int lay);
  // Colour number; mode 1 maps a list position first.
  void A_Col(int col, int mode);
  // Line type; mode 1 maps a list position first.
  void A_Ltp(int ltp, int mode);
  // Width; -1 means CurWid, values outside 0..30000 become 0.
  void A_Wid(int wid);
  // Text style and free-size values; mode 1 maps col. A style outside 0..10 means
  // CurMjs (with the current free size when that is 0).
  void A_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
  // Text code; outside 0..8 becomes 0.
  void A_Mbs(int mbs);
  // Font; an empty name or "<>" means CurFont.
  void A_Font(const std::u16string& fnt);
  // Point colour; mode 1 maps a list position first.
  void A_PCol(int col, int mode);
  // Solid colour value; outside 0..16777215 becomes 0.
  void A_SCol(int col);
  // Solid colour r + g*256 + b*65536, each component outside 0..255 becoming 0.
  void A_SColRGB(int r, int g, int b);
  // Attribute flags: bits 1, 2, 4, 16 of att, and 8 when 16 is clear.
  void A_Attr(int att);

  // ---- Builders: entities ------------------------------------------------------
  // Each appends one record with the pending attributes and an order entry, or
  // refuses degenerate input and changes nothing. The form with a leading at stores
  // the same record with the attributes at instead (IPNo included). Points and
  // markers take the point colour, texts their style's colour (but A_Text with at
  // keeps at.Col), solids the solid colour value; the pending attributes stay in
  // force for the next builder.
  // A line; refused when the ends coincide.
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  // A point.
  void A_Ten(double ax, double ay);
  void A_Ten(const TJwwEntAttr& at, double ax, double ay);
  // A marker; acod outside -7..11 becomes -3, |abai| <= 1e-10 becomes 1.
  void A_Mark(double ax, double ay, double abai, double aang, int acod);
  void A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, int acod);
  // A circle; refused when ar <= 1e-10.
  void A_Circle(double ax, double ay, double ar);
  void A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar);
  // An arc; refused when ar <= 1e-10; |ah| <= 1e-10 becomes 1.
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
             double ah, double aka);
  // A text of kind ano (outside 0..9 becomes 0); refused for a zero direction or a
  // text of nothing but blanks. The text is kept as given.
  void A_Text(int ano, double ax1, double ay1, double ax2, double ay2, const std::u16string& am);
  void A_Text(const TJwwEntAttr& at, int ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  // A dimension; an m of nothing but blanks becomes the line's length. Refused when
  // the line's ends coincide or the text direction is zero. With at, the value text
  // keeps its style's colour for styles 1..10.
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1,
             double ty1, double tx2, double ty2, const std::u16string& m);
  // A band; refused when the points coincide.
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  // A triangle; refused when any two corners coincide.
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                double ax3, double ay3);
  // A quadrilateral, reduced to a triangle (or nothing) when corners coincide.
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                double ax4, double ay4);
  void A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                double ax3, double ay3, double ax4, double ay4);
  // An "sc" sector; refused for ar or |ah| <= 1e-10 and acod other than 0, 5, 100, -1.
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int acod);
  void A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int acod);
  // An "se" segment (table EntSldE); refused for ar or |ah| <= 1e-10 and acod other
  // than 0, 100.
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int acod);
  void A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int acod);
  // An "so" ring; refused for ar, ari or |ah| <= 1e-10 and ari >= ar - 1e-10.
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);
  // An "sg" ring sector; refused as A_SolidO.
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);

  // ---- Removing held entities -------------------------------------------------
  // Removes every held entity whose order entry drop answers true for: the record
  // leaves its table, the entry leaves EntNo, the later records of that table move
  // down with their entries renumbered, and EntN and the table's count follow.
  // drop is asked about every entry before anything moves, so it may look at the
  // records. Returns the number of entries removed (0 for an empty drop).
  int RemoveEnts(const std::function<bool(const TJwwEntNo&)>& drop);

  // ---- Re-emission of held entities ------------------------------------------
  // Each writes one held record as attribute commands and its drawing command. The
  // overrides replace the record's own attribute: a1 layer group and a2 layer when
  // 0..15; the others unless -1 (colour, line type, width; text colour and text
  // code for texts). With colour 10 a solid takes the RGB argument as given (-1, or
  // any value outside 0..16777215, becomes 0), never its own. An index that names
  // no held record writes nothing.
  // EntLine[i]: group, layer, colour, line type, width, flags, the line.
  void S_EntLine(int i, int a1, int a2, int a3, int a4, int a5);
  // The same inside polyline groups: cn is the curve number of the group open (0
  // for none), kept by the caller from call to call; a line of another group opens
  // "pl", and "#" closes the group unless EntNo[j + 1] is its next line.
  void S_EntLine(int i, int j, int& cn, int a1, int a2, int a3, int a4, int a5);
  // EntCirc[i], attributes as S_EntLine.
  void S_EntCircle(int i, int a1, int a2, int a3, int a4, int a5);
  // EntArc[i], attributes as S_EntLine.
  void S_EntArc(int i, int a1, int a2, int a3, int a4, int a5);
  // EntPnt[i]: group, layer, point colour a3, width a5, flags, the point.
  void S_EntTen(int i, int a1, int a2, int a3, int a5);
  // EntMark[i], attributes as S_EntTen.
  void S_EntMark(int i, int a1, int a2, int a3, int a5);
  // EntText[i]: a3 the text colour (a replaced colour writes the free-size style
  // with the text's own sizes), a4 the text code; then font, flags, the text.
  void S_EntText(int i, int a1, int a2, int a3, int a4);
  // EntDim[i]: colour, line type, width from its line, a6/a7 text colour and code
  // of its value as S_EntText, then the dimension.
  void S_EntDim(int i, int a1, int a2, int a3, int a4, int a5, int a6, int a7);
  // EntSld2[i]: a3 colour (own colour 10 or a3 10: the RGB value, a4 for a3 10),
  // a5 width.
  void S_EntSolid2(int i, int a1, int a2, int a3, int a4, int a5);
  // EntSld3[i], colour as S_EntSolid2, no width.
  void S_EntSolid3(int i, int a1, int a2, int a3, int a4);
  // EntSld4[i], as S_EntSolid3.
  void S_EntSolid4(int i, int a1, int a2, int a3, int a4);
  // EntSldC[i], as S_EntSolid3.
  void S_EntSolidC(int i, int a1, int a2, int a3, int a4);
  // EntSldE[i], as S_EntSolid2 (with width).
  void S_EntSolidD(int i, int a1, int a2, int a3, int a4, int a5);
  // EntSldO[i], as S_EntSolid3.
  void S_EntSolidO(int i, int a1, int a2, int a3, int a4);
  // EntSldG[i], as S_EntSolid3.
  void S_EntSolidG(int i, int a1, int a2, int a3, int a4);
  // Every held entity in order-list order ("bz" first when Zusun), blocks excepted,
  // with the overrides a1 layer group, a2 layer, a3 colour, a4 line type, a5 width,
  // a6 text colour, a7 text code, a8 RGB value for a3 = 10; then the host's current
  // layer group and layer. Escape held (polled every 100 entities) empties the
  // whole buffer, lines written before the call included; the closing layer-group
  // and layer lines may still follow.
  void S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
  // S_EntAll with every polyline group written together in "pl" ... "#": first all
  // else in order, then the groups by increasing curve number.
  void S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
  // Where S_EntAll and S_EntAllp ask whether Escape is held; nullptr restores
  // myfunc::EscapePressed. Batch callers pass a function that answers false.
  void SetEscapePoll(bool (*poll)());

 private:
  friend struct TJGdataAccess;

  // Pending attributes: for the reader, the attributes of the next entity; for the
  // builders, those of the next record built; for the writer (after S_Init), the
  // record of what it wrote last, with force flags. Their initial values are set in
  // one place, ResetPendingAttributes and ResetPendingEntity (state.cpp).
  bool w_FlgLGrp, w_FlgLay, w_FlgCol, w_FlgLtp, w_FlgWid, w_FlgMjs, w_FlgMbs, w_FlgFont,
      w_FlgPCol, w_FlgSCol;
  int w_IPNo;
  int w_LGrp;
  int w_Lay;
  int w_Col;  // 10: the solid colour w_SlCol is in force
  int w_Ltp;
  int w_Wid;
  int w_Mjs;
  double w_MjsW, w_MjsH, w_MjsD;
  int w_MjsC;
  int w_Mbs;
  std::u16string w_Font;
  int w_Attr;
  int w_CrvNo;
  bool w_CrvFl;
  bool w_DimFl;
  int w_PtCol;
  int w_SlCol;

  bool (*escapePoll_)() = nullptr;
  ReadListener* readListener_ = nullptr;

  // The attributes the host assumes before any attribute line, every force flag set:
  // where DataInit starts the reader and S_Init the change tracking. The entity
  // state (w_IPNo, w_Attr, the polyline and dimension fields) is not among them.
  void ResetPendingAttributes();
  // The entity state as no line has set it yet: no indicated point, flag, polyline
  // or dimension pending.
  void ResetPendingEntity();
  // Acts on one line of the exchange file.
  void ReadTempLine(std::u16string_view s);
  // Appends one finished command line, taking its storage (SendMem without a copy).
  void PushLine(std::u16string&& line);
  // True when the re-emission is to stop: Escape is held.
  bool EscapeHeld() const;

 public:
  // (The host's settings, from the drawing header to the layer tables, and the
  // display colours are the fields of TJGdataSettings, above.)

  // ---- Entities: the order list and one table per kind. The valid entries of a
  // table are those below both its count and its size; the reader and the builders
  // keep the two equal. ----
  int EntN = 0;
  std::vector<TJwwEntNo> EntNo;  // every entity in the order it was read or built
  int EntLineN = 0;
  std::vector<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;  // the reader's pending dimension line
  int EntCircN = 0;
  std::vector<TJwwEntCircle> EntCirc;
  int EntArcN = 0;
  std::vector<TJwwEntArc> EntArc;
  int EntTextN = 0;
  std::vector<TJwwEntText> EntText;
  int EntPntN = 0;
  std::vector<TJwwEntPnt> EntPnt;
  int EntMarkN = 0;
  std::vector<TJwwEntMark> EntMark;
  int EntDimN = 0;
  std::vector<TJwwEntDim> EntDim;
  int EntBlkN = 0;
  std::vector<TJwwEntBlk> EntBlk;
  int EntSld2N = 0;
  std::vector<TJwwEntSld2> EntSld2;
  int EntSld3N = 0;
  std::vector<TJwwEntSld3> EntSld3;
  int EntSld4N = 0;
  std::vector<TJwwEntSld4> EntSld4;
  int EntSldCN = 0;
  std::vector<TJwwEntSldC> EntSldC;
  int EntSldEN = 0;
  std::vector<TJwwEntSldC> EntSldE;  // "se" solids, kind 13
  int EntSldON = 0;
  std::vector<TJwwEntSldD> EntSldO;
  int EntSldGN = 0;
  std::vector<TJwwEntSldD> EntSldG;

  // ---- Output buffer: the command lines to store, without line ends ----
  int t_MemN = 0;
  std::vector<std::u16string> t_Mem;
  int t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;  // segments for S_PLine
};

// The whole state as one JSON object (UTF-8): keys are the field names, private
// pending fields included; tables hold only their valid entries.
std::string DumpJson(const TJGdata& g);

// ---- Entity kinds -----------------------------------------------------------

// The entity kinds by their code (kEntLine 1 .. kEntSldG 15), as people name them,
// in the plural: "lines", "circles", ... "solid ring sectors (sg)". The empty text
// for a code that names no kind.
std::string_view EntityKindName(int yn);

// Calls f(table, count) with the table of entity kind yn and its count (for
// kEntLine, g.EntLine and g.EntLineN), const when g is; kEntSldC and kEntSldE,
// kEntSldO and kEntSldG share a record type but not a table. Returns false,
// calling nothing, for a code that names no kind.
template <class State, class F>
bool WithEntityTable(State& g, int yn, F&& f) {
  switch (yn) {
    case kEntLine: f(g.EntLine, g.EntLineN); return true;
    case kEntCirc: f(g.EntCirc, g.EntCircN); return true;
    case kEntArc: f(g.EntArc, g.EntArcN); return true;
    case kEntText: f(g.EntText, g.EntTextN); return true;
    case kEntPnt: f(g.EntPnt, g.EntPntN); return true;
    case kEntMark: f(g.EntMark, g.EntMarkN); return true;
    case kEntDim: f(g.EntDim, g.EntDimN); return true;
    case kEntBlk: f(g.EntBlk, g.EntBlkN); return true;
    case kEntSld2: f(g.EntSld2, g.EntSld2N); return true;
    case kEntSld3: f(g.EntSld3, g.EntSld3N); return true;
    case kEntSld4: f(g.EntSld4, g.EntSld4N); return true;
    case kEntSldC: f(g.EntSldC, g.EntSldCN); return true;
    case kEntSldE: f(g.EntSldE, g.EntSldEN); return true;
    case kEntSldO: f(g.EntSldO, g.EntSldON); return true;
    case kEntSldG: f(g.EntSldG, g.EntSldGN); return true;
    default: return false;
  }
}

// Calls f(record) with the record the order entry e names, when its table holds
// it: an index below both the table's count and its size, as both are public and a
// caller may have set either. Returns false, calling nothing, otherwise.
template <class F>
bool VisitHeldEntity(const TJGdata& g, const TJwwEntNo& e, F&& f) {
  bool held = false;
  WithEntityTable(g, e.yn, [&](const auto& table, int count) {
    if (e.no < 0 || e.no >= count || static_cast<std::size_t>(e.no) >= table.size()) return;
    held = true;
    f(table[static_cast<std::size_t>(e.no)]);
  });
  return held;
}

}  // namespace gaibu
