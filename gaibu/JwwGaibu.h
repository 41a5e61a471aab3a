// The exchange state between this tool and the host CAD: what the host wrote into
// JWC_TEMP.TXT (header, current and pending attributes, indicated points, entities)
// and the command lines the tool hands back.
//
// One TJGdata lives for one run. The reader (OpenTempFile) fills it once; S_Init
// hands the pending attributes over to the writer as its change tracking; the
// attribute and drawing commands append lines to t_Mem; SaveTempFile stores them.
// Nothing here throws, whatever the file or the arguments hold.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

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

struct TJwwIndPoint {
  bool flg = false;  // the host supplied this point
  double x = 0;
  double y = 0;
  int sta = 0;  // kind of indication from the key's suffix: 0, "-" 1, "ln" 2, "ci" 3, "ch" 4
};

struct TJwwEntNo {
  int yn = 0;  // entity kind code 1..15
  int no = 0;  // index into that kind's table
};

struct TJwwEntAttr {
  int IPNo = 0;  // indicated point tied to the entity ("hhp"), 0 for none
  int LGrp = 0;
  int Lay = 0;
  int Col = 0;
  int Ltp = 0;
  int Wid = 0;
  int Attr = 0;  // bits 1, 2, 4, 8, 16 for "z1" .. "z5"
};

struct TJwwEntLine {
  TJwwEntAttr att;
  int CrvNo = 0;  // polyline group, 0 when the line belongs to none
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;
};

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;
  double sa = 0, ea = 0;  // start and end angle
  double he = 0;          // flattening ratio, 1 for a round arc
  double ka = 0;          // tilt angle
};

struct TJwwEntText {
  TJwwEntAttr att;
  int no = 0;  // text kind 0..9, one per text key ("ch" 0 .. "c2" 9)
  int cc = 0;  // text code in force ("cc" key)
  int cn = 0;  // text style number; 1..10 name an entry of Mojisyu
  double mw = 0, mh = 0, md = 0;  // character width, height, spacing
  double x1 = 0, y1 = 0;          // start point
  double x2 = 0, y2 = 0;          // direction vector
  std::u16string fo;              // font name
  std::u16string st;              // the string
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0, py = 0;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0, py = 0;
  double bai = 0;  // size factor
  double ang = 0;  // angle, degrees
  int cod = 0;     // marker code
};

struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;  // the dimension line
  TJwwEntText txt;  // the dimension value
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0, py = 0;
  std::u16string nam;
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  int Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  int Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  int Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

struct TJwwEntSldC {
  TJwwEntAttr att;
  int Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0;
  double sa = 0, da = 0;  // the two angles of the sector, in the order of the line
  int fl = 0;             // code: 0, 5, 100 or -1 ("sc"); 0 or 100 ("se")
};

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

struct TJGdataPeer;  // tests' and tools' window onto the private fields

class TJGdata {
 public:
  TJGdata();            // Create: every field at its initial value
  virtual ~TJGdata();   // Destroy
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  // ---- State -------------------------------------------------------------
  void DataInit();  // back to the initial values, tables emptied
  void DataFree();  // releases every table; counts stay as they are
  // Appends (a_yn, a_no) to the order list EntNo.
  void SetEntNo(int a_yn, int a_no);
  // Copies the pending attributes (w_IPNo, w_LGrp, ...) into at.
  void SetEntAttr(TJwwEntAttr& at) const;
  void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) const;

  // ---- Reader ------------------------------------------------------------
  // Reads the host's exchange file into this state. A missing or unreadable file
  // leaves the initial values. Always false (no caller relies on the result).
  bool OpenTempFile(const std::u16string& fn);

  // ---- Output buffer and file ----------------------------------------------
  // Appends s as one command line; CR and LF in s are dropped, so it stays one line.
  void SendMem(const std::u16string& s);
  void S_Init();
  void S_Comment(const std::u16string& s);
  void S_Area();
  void StopJwwGaibu();
  // Stores the buffer as fn (UTF-8 with mark when MojiCode, else the legacy code
  // page), atomically: fn is either the complete new file or absent afterwards.
  // True on success.
  bool SaveTempFile(const std::u16string& fn);

  // ---- Attribute commands (change tracked, except S_Attr) --------------------
  void S_LGrp(int lgrp);
  void S_Lay(int lay);
  void S_Col(int col, int mode);
  void S_Ltp(int ltp, int mode);
  void S_Wid(int wid);
  void S_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
  void S_Mbs(int mbs);
  void S_Font(const std::u16string& fnt);
  void S_PCol(int col, int mode);
  void S_SCol(int col);
  void S_SColRGB(int r, int g, int b);
  void S_Attr(int att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int at1, int at2, int at3, int at4, int at5);
  int GetColorItems(int col) const;
  int GetLtypeItems(int ltp) const;
  int GetColorDisp(int col) const;

  // ---- Drawing commands (degenerate input appends nothing) -------------------
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_PLineReset();
  void S_PLine();
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, int cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(int no, double x1, double y1, double x2, double y2, const std::u16string& m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
             double tx2, double ty2, const std::u16string& m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

 private:
  friend struct TJGdataPeer;
  friend std::string DumpJson(const TJGdata& g);

  // Pending attributes: for the reader, the attributes of the next entity; for the
  // writer (after S_Init), the record of what it wrote last, with force flags.
  bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true,
       w_FlgMjs = true, w_FlgMbs = true, w_FlgFont = true, w_FlgPCol = true, w_FlgSCol = true;
  int w_IPNo = 0;
  int w_LGrp = 0;
  int w_Lay = 0;
  int w_Col = 1;  // 10: the solid colour w_SlCol is in force
  int w_Ltp = 1;
  int w_Wid = 0;
  int w_Mjs = 1;
  double w_MjsW = 2, w_MjsH = 2, w_MjsD = 0;
  int w_MjsC = 1;
  int w_Mbs = 0;
  std::u16string w_Font;
  int w_Attr = 0;
  int w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
  int w_PtCol = 1;
  int w_SlCol = 0;

  // ---- reader internals ----
  void ReadTempLine(std::u16string_view s);
  struct LineFields;  // one line split into fields, reused from line to line
  struct HeaderRows;  // dispatch of the header, attribute and point keys
  struct EntityRows;  // dispatch of the entity records, tried after HeaderRows
  void ReadTempLine(std::u16string_view s, LineFields& fields);

  // ---- writer internals ----
  // Appends one finished command line, taking its storage (SendMem without a copy).
  void PushLine(std::u16string&& line);

 public:
  // ---- Drawing header ----
  bool MojiCode = false;  // the exchange file was UTF-8; the writer stores UTF-8 too
  double Jikukaku = 0;
  std::u16string ZumenFile;
  std::array<double, 16> LGrpScale{};  // index = layer group
  double ZumenXsize = 1189, ZumenYsize = 841;
  std::array<TJwwMojisyu, 11> Mojisyu{};  // index = style number 1..10; entry 0 unused
  std::array<int, 356> RGB{};
  bool Zusun = false;
  double AreaX1 = 0, AreaY1 = 0, AreaX2 = 0, AreaY2 = 0;

  // ---- Current attributes of the host (first occurrence of each key) ----
  int CurLGrp = 0, CurLay = 0, CurCol = 1, CurLtp = 1, CurWid = 0, CurMjs = 1;
  double CurMjsW = 2, CurMjsH = 2, CurMjsD = 0;
  int CurMjsC = 1;
  std::u16string CurFont;

  // ---- Indicated points and layer tables ----
  std::array<TJwwIndPoint, 100> IPoints{};  // index = point number 1..99; entry 0 unused
  int IPointN = 0;
  bool WidF = false;  // the host sent a width line; only then are widths written
  std::array<int, 16> LGrpStat{};
  std::array<std::u16string, 16> LGrpName{};
  std::array<int, 256> LayStat{};  // index = group * 16 + layer
  std::array<std::u16string, 256> LayName{};

  // ---- Entities and the order list; each table holds exactly its count entries ----
  int EntN = 0;
  std::vector<TJwwEntNo> EntNo;
  int EntLineN = 0;
  std::vector<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;  // pending dimension line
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
  std::vector<TJwwEntSldC> EntSldE;
  int EntSldON = 0;
  std::vector<TJwwEntSldD> EntSldO;
  int EntSldGN = 0;
  std::vector<TJwwEntSldD> EntSldG;

  // ---- Output buffer ----
  int t_MemN = 0;
  std::vector<std::u16string> t_Mem;
  int t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;

  // ---- Display colours of the builders ----
  int aCol = 0;
  int aSCol = 0;
};

// The whole state as one JSON object (UTF-8): keys are the field names, private
// pending fields included; tables hold only their valid entries.
std::string DumpJson(const TJGdata& g);

}  // namespace gaibu
