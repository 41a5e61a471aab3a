#include "app/style_list.h"

#include "myfunc/MyFunc.h"

namespace app {

namespace {

std::u16string CurrentStyleItem(int curMjs) {
  std::u16string name = curMjs != 0 ? u"No" + myfunc::IntToText(curMjs) + u")" : u"Free)";
  return u"現在の文字種(" + name;
}

std::u16string StyleItem(int i, const gaibu::TJwwMojisyu& m) {
  using myfunc::FloatToText;
  return u"No" + myfunc::IntToText(i) + u":" + u" W" + FloatToText(m.MjsW) + u" H" +
         FloatToText(m.MjsH) + u" D" + FloatToText(m.MjsD);
}

}  // namespace

std::vector<std::u16string> TextStyleItems(const gaibu::TJGdata& g) {
  std::vector<std::u16string> items;
  items.push_back(CurrentStyleItem(g.CurMjs));
  for (int i = 1; i <= 10; ++i) items.push_back(StyleItem(i, g.Mojisyu[i]));
  return items;
}

}  // namespace app
