#include "core/unit/qxidev.h"

#include "core/ir/ircomm.h"
#include "core/ir/irctrldb.h"

bool CQXIDev::LookupIrCode(CIrCtrlDb* pDb, const QString& ctrlId, const QString& key)
{
    QByteArray packet;
    if (!CIrCtrlDb::BuildIrPacket(pDb, ctrlId, key, packet))
        return false; // no code: nothing is sent and no completion follows

    if (!m_pIrComm) {
        m_pIrComm = new CIrComm(m_strIpAddr, QXI_IR_PORT, this);
        connect(m_pIrComm, &CIrComm::OnSendQueueReturn, this, &CQXIDev::slotOnIrSendQueueReturn);
    }
    // The address may have changed since the last code; a running sequence keeps its connection.
    m_pIrComm->SetHost(m_strIpAddr, QXI_IR_PORT);
    m_pIrComm->AddToSendQueue(packet);
    return true;
}
