#pragma once
// Reply envelope of the story app's server records. Nothing in this game sends or fills one.
template <class T>
struct HttpInfoReturn {};
