   -- Included in the middle of a body: the statements that make the
   -- status text.
   status = 'Line' .line 'of' .last', column' .col
   if .modify then
      status = status '(changed)'
   endif
