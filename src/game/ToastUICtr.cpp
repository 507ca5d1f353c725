#include "game/ToastUICtr.h"

#include "framework/LOG.h"

void ToastUICtr::ShowToast(const std::string& msg, float time) {
  // Until the toast layer has its pictures, a toast is at least visible in the log.
  Log::Info("toast: " + msg);
}
