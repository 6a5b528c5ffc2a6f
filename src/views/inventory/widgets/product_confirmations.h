#pragma once

class QWidget;

// The confirmations that guard the product actions of the inventory list and the details page:
// ConfirmActionDialog contents that close with true only when the user pressed the confirm
// button. The inventory controller opens them by their catalogue names (AppViews).
QWidget* productDeactivateConfirmation();
QWidget* productActivateConfirmation();
QWidget* productDeleteConfirmation();
