/*
 * Asks GStreamer, once per process, which file extensions it can play. Each type finder whose caps
 * are audio, video or a listed container counts. It counts only if some demuxer, parser or decoder
 * of at least marginal rank accepts those caps on its sink, and then its extensions are added in
 * lower case.
 */
#include "media/playable_formats.h"

#include <gst/gst.h>

#include <array>
#include <string_view>

#include "utils/conversion.h"

namespace sonorith {
namespace {

// Types a player opens: sound and pictures, and containers of them. Tags
// (ID3, APE), subtitles, playlists and still images are left out.
bool IsMediaType(std::string_view type) {
  static constexpr std::array<std::string_view, 5> kContainers = {
      "application/ogg", "application/x-3gp", "application/mxf", "application/vnd.rn-realmedia",
      "application/x-pn-realaudio"};
  // Any audio or video media type counts; other types count only when listed exactly above.
  if (StartsWith(type, "audio/") || StartsWith(type, "video/")) return true;
  for (std::string_view container : kContainers)
    if (type == container) return true;
  return false;
}

std::set<std::string> AskGStreamer() {
  std::set<std::string> extensions;
  // If GStreamer cannot start, the set stays empty, and the dialogs then offer only "All files".
  if (!gst_init_check(nullptr, nullptr, nullptr)) return extensions;
  // Readers below marginal rank are left out, the same limit automatic playback uses when choosing
  // elements.
  GList* readers = gst_element_factory_list_get_elements(
      GST_ELEMENT_FACTORY_TYPE_DEMUXER | GST_ELEMENT_FACTORY_TYPE_PARSER | GST_ELEMENT_FACTORY_TYPE_DECODER,
      GST_RANK_MARGINAL);
  GList* types = gst_type_find_factory_get_list();
  for (GList* item = types; item; item = item->next) {
    auto* type = static_cast<GstTypeFindFactory*>(item->data);
    const gchar* const* names = gst_type_find_factory_get_extensions(type);
    GstCaps* caps = gst_type_find_factory_get_caps(type);
    // Type finders without extensions, or with caps that are empty or ANY, say nothing about a
    // concrete format and are skipped.
    if (!names || !caps || gst_caps_is_empty(caps) || gst_caps_is_any(caps)) continue;
    bool media = false;
    // Stops at the first structure whose name is a media type.
    for (guint i = 0; i < gst_caps_get_size(caps) && !media; ++i)
      media = IsMediaType(gst_structure_get_name(gst_caps_get_structure(caps, i)));
    if (!media) continue;
    // FALSE asks for sink templates that can accept the caps, not ones that must be a subset of
    // them.
    GList* fitting = gst_element_factory_list_filter(readers, caps, GST_PAD_SINK, FALSE);
    if (fitting)
      for (const gchar* const* name = names; *name; ++name) extensions.insert(ToLower(*name));
    gst_plugin_feature_list_free(fitting);
  }
  gst_plugin_feature_list_free(types);
  gst_plugin_feature_list_free(readers);
  return extensions;
}

}  // namespace

const std::set<std::string>& PlayableExtensions() {
  // The static local runs the query once, on first use; later calls get the same set.
  static const std::set<std::string> extensions = AskGStreamer();
  return extensions;
}

}  // namespace sonorith
