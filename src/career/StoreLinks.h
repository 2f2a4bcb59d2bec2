#pragma once
// The platform store's addresses the main menu links to, kept in one place.
// They are placeholders until the game has a real store listing: the
// developer page (with our developer id) and the app-details page, to which
// the application identifier is appended as the platform reports it.

namespace StoreLinks {

inline constexpr const char* kDeveloperPage = "https://store.example.com/developer?id=";
inline constexpr const char* kDeveloperId = "ExampleStudio";
inline constexpr const char* kAppDetails = "https://store.example.com/apps/details?id=";

}  // namespace StoreLinks
