// The exchange state as one JSON object. Every key is the name of the field it
// shows: FIELD and the list of pending fields (gaibu/access.h) write the key from
// the field's own name, so the two cannot drift apart.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "gaibu/JwwGaibu.h"

#include "gaibu/access.h"
#include "gaibu/json_writer.h"

namespace gaibu {

namespace {

// A field's value and the key it is shown under.
template <class T>
struct Named {
  // The view and the reference own nothing: FIELD's key points at a string literal, and value must
  // outlive the call that writes it.
  std::string_view key;
  const T& value;
};

// Deduces T from the argument, so that FIELD can wrap a member without naming its type.
template <class T>
Named<T> Field(std::string_view key, const T& value) {
  return {key, value};
}

// The # operator turns the member's name into the key: FIELD(g, CurCol) yields "CurCol" paired
// with a reference to g.CurCol.
#define FIELD(record, name) Field(#name, (record).name)

// Put writes a key and lets overload resolution pick the Write for the field's type; the record
// overloads call Object, which calls Put again for each member, so nested records need no code of
// their own. All of them append to the one writer w_, so the order of calls is the order of the
// output.
class StateDump {
 public:
  std::string Dump(const TJGdata& g);

 private:
  template <class T>
  void Put(const Named<T>& f) {
    w_.Key(f.key);
    Write(f.value);
  }

  // The fold over the comma operator runs left to right, so members appear in argument order. The
  // object is opened unbroken, which keeps a whole record on one line.
  template <class... T>
  void Object(const Named<T>&... fields) {
    w_.BeginObject();
    (Put(fields), ...);
    w_.EndObject();
  }

  // Entries [from, to) of a table; to is cut to what the table holds, so a count
  // that ran ahead of its table never reads past it. Tables of records put one
  // record on a line; tables of numbers and texts stay on one line.
  template <class Table>
  void PutRange(const Named<Table>& t, std::size_t from, std::size_t to) {
    w_.Key(t.key);
    using Entry = std::decay_t<decltype(t.value[0])>;
    // Entry has its const and reference removed by decay; otherwise the comparison with
    // std::u16string would fail and a table of names would be laid out one to a line.
    w_.BeginArray(!std::is_arithmetic_v<Entry> && !std::is_same_v<Entry, std::u16string>);
    // If from is not below the cut end, the loop does not run and the key still gets an empty
    // array.
    to = std::min(to, t.value.size());
    for (std::size_t i = from; i < to; ++i) Write(t.value[i]);
    w_.EndArray();
  }

  template <class Table>
  void PutAll(const Named<Table>& t) {
    PutRange(t, 0, t.value.size());
  }

  // The count, then the entries of the table below it.
  template <class Table>
  void PutCounted(const Named<int>& count, const Named<Table>& t) {
    Put(count);
    // A negative count must become 0 before the cast: as a huge unsigned number it would be cut to
    // the table's size and show every entry. The count itself is shown unchanged, so a count of 5
    // over 3 records prints 5 and then three entries.
    PutRange(t, 0, count.value < 0 ? 0 : static_cast<std::size_t>(count.value));
  }

  void Write(int v) { w_.Value(v); }
  void Write(bool v) { w_.Value(v); }
  void Write(double v) { w_.Value(v); }
  void Write(const std::u16string& v) { w_.Value(v); }

  // Written as a bare pair to keep the long order list compact: [4,0] is kind 4, a text, at index
  // 0 of its table.
  void Write(const TJwwEntNo& e) {
    w_.BeginArray();
    w_.Value(e.yn);
    w_.Value(e.no);
    w_.EndArray();
  }
  void Write(const TJwwEntAttr& a) {
    Object(FIELD(a, IPNo), FIELD(a, LGrp), FIELD(a, Lay), FIELD(a, Col), FIELD(a, Ltp),
           FIELD(a, Wid), FIELD(a, Attr));
  }
  void Write(const TJwwIndPoint& p) {
    Object(FIELD(p, flg), FIELD(p, x), FIELD(p, y), FIELD(p, sta));
  }
  void Write(const TJwwMojisyu& m) {
    Object(FIELD(m, MjsW), FIELD(m, MjsH), FIELD(m, MjsD), FIELD(m, MjsC));
  }
  void Write(const TJwwEntLine& e) {
    Object(FIELD(e, att), FIELD(e, CrvNo), FIELD(e, x1), FIELD(e, y1), FIELD(e, x2),
           FIELD(e, y2));
  }
  void Write(const TJwwEntCircle& e) {
    Object(FIELD(e, att), FIELD(e, cx), FIELD(e, cy), FIELD(e, cr));
  }
  void Write(const TJwwEntArc& e) {
    Object(FIELD(e, att), FIELD(e, cx), FIELD(e, cy), FIELD(e, cr), FIELD(e, sa), FIELD(e, ea),
           FIELD(e, he), FIELD(e, ka));
  }
  void Write(const TJwwEntText& e) {
    Object(FIELD(e, att), FIELD(e, no), FIELD(e, cc), FIELD(e, cn), FIELD(e, mw), FIELD(e, mh),
           FIELD(e, md), FIELD(e, x1), FIELD(e, y1), FIELD(e, x2), FIELD(e, y2), FIELD(e, fo),
           FIELD(e, st));
  }
  void Write(const TJwwEntPnt& e) { Object(FIELD(e, att), FIELD(e, px), FIELD(e, py)); }
  void Write(const TJwwEntMark& e) {
    Object(FIELD(e, att), FIELD(e, px), FIELD(e, py), FIELD(e, bai), FIELD(e, ang),
           FIELD(e, cod));
  }
  void Write(const TJwwEntDim& e) { Object(FIELD(e, att), FIELD(e, lin), FIELD(e, txt)); }
  void Write(const TJwwEntBlk& e) {
    Object(FIELD(e, att), FIELD(e, px), FIELD(e, py), FIELD(e, nam));
  }
  void Write(const TJwwEntSld2& e) {
    Object(FIELD(e, att), FIELD(e, Color), FIELD(e, x1), FIELD(e, y1), FIELD(e, x2),
           FIELD(e, y2));
  }
  void Write(const TJwwEntSld3& e) {
    Object(FIELD(e, att), FIELD(e, Color), FIELD(e, x1), FIELD(e, y1), FIELD(e, x2),
           FIELD(e, y2), FIELD(e, x3), FIELD(e, y3));
  }
  void Write(const TJwwEntSld4& e) {
    Object(FIELD(e, att), FIELD(e, Color), FIELD(e, x1), FIELD(e, y1), FIELD(e, x2),
           FIELD(e, y2), FIELD(e, x3), FIELD(e, y3), FIELD(e, x4), FIELD(e, y4));
  }
  void Write(const TJwwEntSldC& e) {
    Object(FIELD(e, att), FIELD(e, Color), FIELD(e, cx), FIELD(e, cy), FIELD(e, cr),
           FIELD(e, he), FIELD(e, ka), FIELD(e, sa), FIELD(e, da), FIELD(e, fl));
  }
  // Same members as the sector record above, except that the last is ri instead of fl.
  void Write(const TJwwEntSldD& e) {
    Object(FIELD(e, att), FIELD(e, Color), FIELD(e, cx), FIELD(e, cy), FIELD(e, cr),
           FIELD(e, he), FIELD(e, ka), FIELD(e, sa), FIELD(e, da), FIELD(e, ri));
  }
  void Write(const TJwwPLine& e) {
    Object(FIELD(e, x1), FIELD(e, y1), FIELD(e, x2), FIELD(e, y2));
  }

  JsonWriter w_;
};

// The outer object is opened broken, so each field of the state starts its own line, while the
// records inside stay compact.
std::string StateDump::Dump(const TJGdata& g) {
  w_.BeginObject(true);
// Pending fields are reached through an accessor of the same name instead of as g.name. The
// semicolon belongs to the macro, since the list expands it once for each field; this is why the
// list's own line has none.
#define PUT_PENDING(name) Put(Field(#name, TJGdataAccess::name(g)));
  K482_GAIBU_PENDING_FIELDS(PUT_PENDING)
#undef PUT_PENDING

  Put(FIELD(g, MojiCode));
  Put(FIELD(g, Jikukaku));
  Put(FIELD(g, ZumenFile));
  PutAll(FIELD(g, LGrpScale));
  Put(FIELD(g, ZumenXsize));
  Put(FIELD(g, ZumenYsize));
  // Entry 0 is left out because style 0 is the free-size style, whose current sizes and colour
  // appear under CurMjsW to CurMjsC. The first element shown is therefore style 1.
  PutRange(FIELD(g, Mojisyu), 1, 11);  // style numbers 1..10
  PutAll(FIELD(g, RGB));
  Put(FIELD(g, Zusun));
  Put(FIELD(g, AreaX1));
  Put(FIELD(g, AreaY1));
  Put(FIELD(g, AreaX2));
  Put(FIELD(g, AreaY2));

  Put(FIELD(g, CurLGrp));
  Put(FIELD(g, CurLay));
  Put(FIELD(g, CurCol));
  Put(FIELD(g, CurLtp));
  Put(FIELD(g, CurWid));
  Put(FIELD(g, CurMjs));
  Put(FIELD(g, CurMjsW));
  Put(FIELD(g, CurMjsH));
  Put(FIELD(g, CurMjsD));
  Put(FIELD(g, CurMjsC));
  Put(FIELD(g, CurFont));

  // Shown whole, not cut to IPointN: the reader stores a point at its own number and raises the
  // count for every point line, even a repeated number, so the count does not mark where the used
  // entries end.
  PutAll(FIELD(g, IPoints));
  Put(FIELD(g, IPointN));
  Put(FIELD(g, WidF));
  PutAll(FIELD(g, LGrpStat));
  PutAll(FIELD(g, LGrpName));
  // One flat list over all groups, at group * 16 + layer: group 2, layer 3 is element 35. LayName
  // is laid out the same way.
  PutAll(FIELD(g, LayStat));
  PutAll(FIELD(g, LayName));

  // The order list comes before the tables its pairs index. Each table is cut at its count, so
  // entries beyond it are not shown.
  PutCounted(FIELD(g, EntN), FIELD(g, EntNo));
  PutCounted(FIELD(g, EntLineN), FIELD(g, EntLine));
  Put(FIELD(g, EntSunLine));
  PutCounted(FIELD(g, EntCircN), FIELD(g, EntCirc));
  PutCounted(FIELD(g, EntArcN), FIELD(g, EntArc));
  PutCounted(FIELD(g, EntTextN), FIELD(g, EntText));
  PutCounted(FIELD(g, EntPntN), FIELD(g, EntPnt));
  PutCounted(FIELD(g, EntMarkN), FIELD(g, EntMark));
  PutCounted(FIELD(g, EntDimN), FIELD(g, EntDim));
  PutCounted(FIELD(g, EntBlkN), FIELD(g, EntBlk));
  PutCounted(FIELD(g, EntSld2N), FIELD(g, EntSld2));
  PutCounted(FIELD(g, EntSld3N), FIELD(g, EntSld3));
  PutCounted(FIELD(g, EntSld4N), FIELD(g, EntSld4));
  PutCounted(FIELD(g, EntSldCN), FIELD(g, EntSldC));
  PutCounted(FIELD(g, EntSldEN), FIELD(g, EntSldE));
  PutCounted(FIELD(g, EntSldON), FIELD(g, EntSldO));
  PutCounted(FIELD(g, EntSldGN), FIELD(g, EntSldG));

  PutCounted(FIELD(g, t_MemN), FIELD(g, t_Mem));
  PutCounted(FIELD(g, t_PLineN), FIELD(g, t_PLine));
  Put(FIELD(g, aCol));
  Put(FIELD(g, aSCol));
  w_.EndObject();
  // Taken only after the outer object is closed; the final line break is added to the finished
  // text, outside the JSON value.
  std::string out = w_.Take();
  out += '\n';
  return out;
}

#undef FIELD

}  // namespace

// A new StateDump for each call starts with an empty writer, so nothing carries over between
// dumps.
std::string DumpJson(const TJGdata& g) { return StateDump().Dump(g); }

}  // namespace gaibu
