#pragma once

namespace VtrlUI::Navigation {

// The QML module VtrlNavigation 1.0: Navigation (its enumerations only), NavGroup and its
// attached object. Once per process, before the first QML that imports it.
void registerQmlTypes();

} // namespace VtrlUI::Navigation
