  #  include <dialogs/dialog.hpp>
