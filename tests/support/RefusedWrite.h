#pragma once
// Makes the preference database refuse every write of one key, as a full disk or a failing card
// would refuse a write halfway through a change: a trigger on the file the running store uses.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace testsupport {

inline void RefuseWritesOf(const std::string& key) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(engine::Preferences::Store().path().c_str(), &db), SQLITE_OK);
  const std::string sql = "CREATE TRIGGER IF NOT EXISTS \"refuse " + key +
                          "\" BEFORE INSERT ON prefs WHEN NEW.key = '" + key +
                          "' BEGIN SELECT RAISE(ABORT, 'disk full'); END";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

}  // namespace testsupport
