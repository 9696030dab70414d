/*
 * Builds the book root with its spine and page children, inset by the margin.
 */
#include "album/app/book/RootPane.h"

#include "album/app/book/PagePane.h"
#include "album/app/book/SpinePane.h"

CRootPane::CRootPane(BookHost& host, QSize cell, const std::string& title) : CAlbumPane(host)
{
    spine_ = AddChild<CSpinePane>(title);
    // Made after the spine, since the page keeps a reference to it.
    page_ = AddChild<CPagePane>(cell, *spine_);
}

void CRootPane::Layout(const QRect& client)
{
    rect_ = client.adjusted(kMargin, kMargin, -kMargin, -kMargin);
}
