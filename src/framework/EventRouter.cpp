/*
 * Supplies the parts of the bus that need no template: it spells argument types as a handler name
 * and logs a mismatch that Typed finds.
 */
#include "framework/EventRouter.h"

#include "engine/Format.h"
#include "framework/LOG.h"

std::string EventRouter::HandlerTypeName(std::initializer_list<std::string> args) {
  std::string out = "Callback";
  if (args.size() == 0) return out;
  out += "<";
  bool first = true;
  for (const std::string& a : args) {
    // The comma goes before every argument but the first: "A" and "B" give "Callback<A,B>".
    if (!first) out += ",";
    out += a;
    first = false;
  }
  return out + ">";
}

void EventRouter::LogTypeError(const ValueBase& stored) const {
  LOG::Error(engine::Format("消息类型错误:base:{0},target{1}", stored.TypeName(), HandlerTypeName({})), true);
}
