/*
 * Fixes the storage path at construction and creates a default user record in Init.
 */
#include "framework/UserDataManager.h"

#include "engine/Application.h"

UserDataManager::UserDataManager() : path(engine::Application::persistentDataPath) {}

void UserDataManager::Init() {
  Singleton::Init();
  m_userData = std::make_unique<::UserData>();
}
