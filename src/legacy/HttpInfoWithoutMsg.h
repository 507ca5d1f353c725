#pragma once
// Reply envelope without a message text; never filled in this game.
template <class T>
struct HttpInfoWithoutMsg {};
