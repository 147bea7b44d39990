/*
 * Gives the help facility its file, key, open action and the colours as they stand at the call.
 */
#include "core/help_setup.h"

#include "core/popup_preparation.h"
#include "core/zeltik.h"

namespace zk {
namespace {

constexpr const char* kHelpFile = "ZELTIK.HLP";
constexpr Attribute kHelpBar = kBlackOnLightGrey;

}  // namespace

void define_help(Zeltik& z) {
  HelpColours colours;
  colours.border = z.colour(Colour::HelpWindowBorder);
  colours.text = z.colour(Colour::HelpWindowNormalText);
  colours.selected = z.colour(Colour::HelpWindowNormalText) | kBrightForeground;
  colours.bar = kHelpBar;
  // The open action holds z by reference, so z must outlive the help facility.
  z.platform.help.define(kHelpFile, keys::kF1, colours, [&z] { prepare_popup(z); });
}

}  // namespace zk
