/*
 * Builds the status, radio and page object in member order, since later ones take references to
 * earlier ones, then publishes the page object.
 */
#include "WaveParts.h"

namespace zefo {

WaveParts::WaveParts(const ServiceAccess& access, PlayerStore& player, WaveSettingsStore& settings,
                     CatalogueStore& catalogue)
    : radio_(access, player, settings, catalogue, status_)
    , view_(radio_, status_, player, catalogue, settings) {
    QmlSingleton<WaveObject>::set(&view_);
}

WaveParts::~WaveParts() = default;

} // namespace zefo
